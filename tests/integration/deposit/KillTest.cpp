/*
 * Kills a real game process in the middle of a purchase and checks, by starting it again on the
 * same store, that the coins match the paid orders. The test binary plays both parts: KillTest
 * runs it again with a filter for KillGame's one test, and HEXPOP_KILL_ROLE tells that process to
 * buy or to resume. The environment also carries the store, the config path and the step, and the
 * child answers with KILLSTEP and KILLRESULT lines on its standard output. The sandbox is a third
 * process, so its ledger survives the kill.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/integration/deposit/DepositFixture.h"
#include "tests/tools/sandbox/SandboxProcess.h"

extern char** environ;

namespace {

using hexpop::testing::SandboxPackage;

// The steps of a purchase at which the game process is killed.
const char* const kSteps[] = {"launched", "page", "marker", "confirmed"};

// The game of the kill test, as a process of its own: run by the test below (with
// HEXPOP_KILL_ROLE set), skipped otherwise. "buy" plays one PayPal purchase and, at the step
// named by HEXPOP_KILL_STEP, says so and waits to be killed; "resume" starts the game on the
// same preferences and reports its coins once the start-up check is done.
class KillGame : public hexpop::testing::DepositFixture {
protected:
    // The flush by std::endl is essential: standard output is a pipe here, and a line left in the
    // buffer would never reach the parent once the process stops in pause(). The loop is there
    // because pause() returns after a handled signal. HEXPOP_KILL_STEP must be set, since the step
    // is compared with it.
    static void Announce(const std::string& step) {
        std::cout << "KILLSTEP " << step << std::endl;
        if (step == std::getenv("HEXPOP_KILL_STEP"))
            for (;;) pause();
    }
    void StartOnStore() {
        hexpop::app::GameOptions options;
        options.common.contentDir = HEXPOP_CONTENT_DIR;
        options.memoryPrefs = true;
        engine = hexpop::app::CreateEngine(options);
        engine->SetPrefs(std::make_unique<hx::SqlitePrefs>(std::getenv("HEXPOP_KILL_STORE")));
        // This config points at the parent's sandbox; the server that the fixture's SetUp started
        // in this process takes no part.
        hexpop::FunctionDefine::SetConfigPath(std::getenv("HEXPOP_KILL_CONFIG"));
        hexpop::app::RegisterGame(*engine);
        hexpop::app::CreatePersistentObjects();
        engine->Step(2);
    }
};

TEST_F(KillGame, OnePurchaseStepByStep) {
    const char* role = std::getenv("HEXPOP_KILL_ROLE");
    if (!role) GTEST_SKIP() << "the game process of the kill test";
    StartOnStore();
    if (std::string(role) == "resume") {
        ASSERT_TRUE(Pump([this] { return !Orders().checking(); }, 60));
        // KillTest::Resume finds the number after "coins=" in this line, so the two must change
        // together.
        std::cout << "KILLRESULT coins=" << Coins() << " open=" << Orders().Unsettled().size()
                  << std::endl;
        return;
    }
    Window().Show(SandboxPackage(2));
    Window().OnCharge("paypal");
    // An order counts as launched once it is in the book with a number from the server.
    ASSERT_TRUE(Pump([this] {
        auto open = Orders().Unsettled();
        return !open.empty() && open.back().HasServerNumber();
    }));
    Announce("launched");
    ASSERT_TRUE(PageShown());
    Announce("page");
    ASSERT_TRUE(View()->Press("pay"));
    ASSERT_TRUE(Pump([this] {
        // The view can be gone by the time of a check, hence the null test. The marker has to
        // match the configuration of the parent's sandbox, not sandboxConfig.
        return View() && View()->url().find("hexpop-pay-success") != std::string::npos;
    }));
    Announce("marker");
    // The book has no unsettled order left, so a kill after this point must not lead to another
    // credit.
    ASSERT_TRUE(Pump([this] { return Orders().Unsettled().empty(); }));
    Announce("confirmed");
}

// One run of the game process; its output is read line by line.
class GameProcess {
public:
    GameProcess(const std::vector<std::pair<std::string, std::string>>& env) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output becomes the write end of the pipe; both original descriptors
        // are then closed in the child, which needs neither.
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        std::vector<std::string> vars;
        for (char** e = environ; *e; ++e) vars.emplace_back(*e);
        for (auto& [k, v] : env) vars.push_back(k + "=" + v);
        // The pointers refer to the strings inside vars, so vars must be complete before they are
        // taken; a later push_back could move the strings.
        std::vector<char*> envp;
        for (auto& v : vars) envp.push_back(v.data());
        envp.push_back(nullptr);
        // On Linux this link leads to the running executable, so the child is the same build of
        // the same tests.
        std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        std::string filter = "--gtest_filter=KillGame.OnePurchaseStepByStep";
        char* argv[] = {self.data(), filter.data(), nullptr};
        EXPECT_EQ(posix_spawn(&pid_, self.c_str(), &actions, nullptr, argv, envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        // If the parent kept its write end, read() would not report the end of the output when the
        // child dies, and WaitFor would sit out its whole time limit.
        close(fds[1]);
        out_ = fds[0];
    }
    // Ends a child that neither Kill nor Wait has collected, for example after a failed assertion.
    // The check on pid_ matters: kill() with -1 addresses every process the user may signal.
    ~GameProcess() {
        if (pid_ > 0) Kill();
        if (out_ >= 0) close(out_);
    }
    // The next line that starts with prefix (others are skipped); empty at the end or after
    // the time limit.
    std::string WaitFor(const std::string& prefix, int seconds = 60) {
        // The deadline is fixed once, so skipped lines do not extend it.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        for (;;) {
            size_t nl;
            // Complete lines are used up before more is read. An unfinished line stays in buffer_
            // until its rest arrives, and lines after a match are kept for the next call.
            while ((nl = buffer_.find('\n')) != std::string::npos) {
                std::string line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                if (line.rfind(prefix, 0) == 0) return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            if (left.count() <= 0) return "";
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return "";
            char chunk[4096];
            const ssize_t n = read(out_, chunk, sizeof chunk);
            // Zero means the child has closed its output, which also happens when it exits; a last
            // line without a newline is dropped.
            if (n <= 0) return "";
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }
    void Kill() {
        // SIGKILL cannot be caught, so no destructor or save runs in the game. Waiting for the
        // process means that it is really gone, and its hold on the store with it, before the next
        // one starts.
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    // Has no time limit of its own. Gives the exit code, or -1 when a signal ended the process.
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffer_;
};

class KillTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("HEXPOP_KILL_ROLE")) GTEST_SKIP() << "inside the game process";
    }
    // The paid orders of the sandbox's ledger and the order numbers of all.
    static nlohmann::json Ledger(const hexpop::sandbox::SandboxProcess& sandbox) {
        httplib::Client client("127.0.0.1", sandbox.Port());
        auto res = client.Get("/admin/orders");
        // Without an answer the ledger is an empty array, which the size check in the test then
        // reports.
        return res ? nlohmann::json::parse(res->body) : nlohmann::json::array();
    }
    // The package of every order is the 550-coin one.
    static int PaidCoins(const nlohmann::json& ledger) {
        int coins = 0;
        for (auto& o : ledger)
            if (o["status"] == 3) coins += 550;
        return coins;
    }
    // The coins the game holds after starting on the store (and settling what it can).
    int Resume(const std::vector<std::pair<std::string, std::string>>& env) {
        // Works on a copy, so the caller's list stays without a role and can be used for the next
        // process.
        auto vars = env;
        vars.emplace_back("HEXPOP_KILL_ROLE", "resume");
        GameProcess game(vars);
        const std::string line = game.WaitFor("KILLRESULT ");
        // Exit code 0 also says that the assertions inside the resumed game held.
        EXPECT_EQ(game.Wait(), 0);
        EXPECT_FALSE(line.empty()) << "the resumed game said nothing";
        const size_t at = line.find("coins=");
        // Skips the six characters of "coins="; stoi stops at the space, so "coins=650 open=0"
        // gives 650. No such line gives -1.
        return at == std::string::npos ? -1 : std::stoi(line.substr(at + 6));
    }
};

TEST_F(KillTest, AGameKilledAtAnyStepOfAPurchaseCreditsEachPaidOrderExactlyOnce) {
    const std::string dir = ::testing::TempDir() + "deposit-kill/";
    std::filesystem::create_directories(dir);
    for (bool payCenter : {false, true}) {
        for (const char* step : kSteps) {
            SCOPED_TRACE(std::string(payCenter ? "pay center, " : "game server, ") + step);
            // A new server with its database in memory for each combination, so the ledger starts
            // empty and must hold exactly one order after the purchase.
            hexpop::sandbox::SandboxProcess sandbox(
                HEXPOP_SANDBOX_BINARY,
                {"--config", HEXPOP_SOURCE_DIR "/config/sandbox.json", "--db", ":memory:"});
            const std::string store = dir + (payCenter ? "pc-" : "gs-") + step + ".db";
            std::filesystem::remove(store);
            const std::string config = hexpop::testing::WritePaymentConfig(
                sandbox.BaseUrl(), std::string("kill-") + step + ".json",
                {{"isPayCenter", payCenter}});
            const std::vector<std::pair<std::string, std::string>> env = {
                {"HEXPOP_KILL_STORE", store},
                {"HEXPOP_KILL_CONFIG", config},
                {"HEXPOP_KILL_STEP", step}};

            // The first start on the missing store creates it; every later balance is compared
            // with this one.
            const int start = Resume(env);  // a new player's coins
            {
                auto vars = env;
                vars.emplace_back("HEXPOP_KILL_ROLE", "buy");
                GameProcess game(vars);
                ASSERT_EQ(game.WaitFor(std::string("KILLSTEP ") + step),
                          std::string("KILLSTEP ") + step);
                game.Kill();
            }
            nlohmann::json ledger = Ledger(sandbox);
            ASSERT_EQ(ledger.size(), 1u);
            // Killed at "launched" or "page", nothing is paid and the balance must equal start;
            // killed at "marker" or "confirmed", it must be start + 550, whether or not the coins
            // were saved before the kill.
            EXPECT_EQ(Resume(env), start + PaidCoins(ledger));
            if (PaidCoins(ledger) == 0) {
                // Killed before paying; the player pays afterwards (in a browser).
                httplib::Client client("127.0.0.1", sandbox.Port());
                auto res = client.Post("/pay/paypal/approve",
                                       httplib::Params{{"order_no", ledger[0]["order_no"]}});
                ASSERT_TRUE(res);
                ledger = Ledger(sandbox);
                ASSERT_EQ(PaidCoins(ledger), 550);
            }
            // Either the order was already credited above or it was paid just now, so the result
            // is the same for each step.
            EXPECT_EQ(Resume(env), start + 550);
            EXPECT_EQ(Resume(env), start + 550) << "credited once, however often the game starts";
        }
    }
}

}  // namespace
