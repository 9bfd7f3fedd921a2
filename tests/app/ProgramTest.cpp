// The hexpop program as a user starts it: help for every subcommand, a missing content folder
// refused with one clear line, and the installed game and sandbox started from any folder.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

std::string Quoted(const std::string& arg) {
    std::string out = "'";
    for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs a command line in a folder; stdout and stderr apart.
Outcome Shell(const std::string& folder, const std::string& command) {
    const std::string errPath = testing::TempDir() + "program.err";
    const std::string line =
        "cd " + Quoted(folder) + " && " + command + " 2>" + Quoted(errPath) + " </dev/null";
    Outcome run;
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errPath);
    std::stringstream text;
    text << err.rdbuf();
    run.err = text.str();
    return run;
}

// A scratch folder of its own, emptied first.
fs::path Scratch(const std::string& name) {
    const fs::path dir = fs::path(testing::TempDir()) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(Program, EverySubcommandAnswersHelpWithItsUsage) {
    struct Case {
        const char* args;
        const char* usage;
    } cases[] = {
        {"--help", "hexpop sim ["},
        {"sim --help", "hexpop sim [--seed N]"},
        {"screenshot -h", "hexpop screenshot ["},
        {"net --help", "hexpop net send"},
        {"--seed 3 --help", "play in a window"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome run = Shell(".", Quoted(HEXPOP_BINARY) + " " + c.args);
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_NE(run.out.find(c.usage), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("--content DIR"), std::string::npos) << run.out;
        EXPECT_TRUE(run.err.empty()) << run.err;
    }
}

TEST(Program, AMissingContentFolderIsOneClearErrorAndExitStatusOne) {
    // The program alone in a folder, with no content beside it and none installed.
    const fs::path alone = Scratch("alone") / "bin";
    fs::create_directories(alone);
    std::error_code ec;
    fs::create_hard_link(HEXPOP_BINARY, alone / "hexpop", ec);
    if (ec) fs::copy_file(HEXPOP_BINARY, alone / "hexpop");
    struct Case {
        std::string program;
        const char* args;
        const char* says;
    } cases[] = {
        {(alone / "hexpop").string(), "sim --level 1", "hexpop sim: no content folder found"},
        {(alone / "hexpop").string(), "screenshot --out x.png",
         "hexpop screenshot: no content folder found"},
        {HEXPOP_BINARY, "sim --content /nonexistent --level 1",
         "hexpop sim: no content in /nonexistent"},
        {HEXPOP_BINARY, "--content /nonexistent", "hexpop: no content in /nonexistent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome run = Shell(alone.string(), Quoted(c.program) + " " + c.args);
        EXPECT_EQ(run.code, 1);
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_EQ(run.err.rfind(c.says, 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

// A bad option of the window game is refused before anything opens: one line, exit status 2.
TEST(Program, BadPlayOptionsAreRefusedWithOneLine) {
    struct Case {
        const char* args;
        const char* says;
    } cases[] = {
        {"--renderer opengl", "hexpop: --renderer needs auto, gpu or software"},
        {"--renderer", "hexpop: --renderer"},
        {"--quit-after-frames 0", "hexpop: --quit-after-frames needs a whole number above 0"},
        {"--quit-after-frames 3x", "hexpop: --quit-after-frames needs a whole number above 0"},
        {"--quit-after -1", "hexpop: --quit-after needs a number of seconds above 0"},
        {"--quit-after nan", "hexpop: --quit-after needs a number of seconds above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome run = Shell(".", Quoted(HEXPOP_BINARY) + " " + c.args);
        EXPECT_EQ(run.code, 2);
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_EQ(run.err.rfind(c.says, 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

// The commands keep the painted art in the user cache folder: a first screenshot paints and
// writes it, a second reads it and draws the very same picture.
TEST(Program, TheCommandsKeepThePaintedArtInTheUserCacheFolder) {
    const fs::path root = Scratch("art-cache");
    const std::string cache = "XDG_CACHE_HOME=" + Quoted((root / "cache").string()) + " ";
    for (const char* shot : {"first.png", "second.png"}) {
        const Outcome run =
            Shell(".", cache + Quoted(HEXPOP_BINARY) + " screenshot --scene main --out " +
                           Quoted((root / shot).string()));
        ASSERT_EQ(run.code, 0) << run.err;
    }
    int files = 0;
    for (const auto& e : fs::directory_iterator(root / "cache" / "hexpop"))
        files += e.path().extension() == ".bin" ? 1 : 0;
    EXPECT_EQ(files, 1);
    auto bytes = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::string first = bytes(root / "first.png");
    EXPECT_FALSE(first.empty());
    EXPECT_TRUE(first == bytes(root / "second.png")) << "the cached art draws another picture";
    fs::remove_all(root);
}

TEST(Program, TheInstalledGameAndSandboxStartFromAnyFolder) {
    const fs::path root = Scratch("installed");
    const fs::path prefix = root / "prefix", elsewhere = root / "elsewhere";
    fs::create_directories(elsewhere);
    const Outcome install =
        Shell(".", Quoted(HEXPOP_CMAKE) + " --install " + Quoted(HEXPOP_BUILD_DIR) + " --prefix " +
                       Quoted(prefix.string()));
    ASSERT_EQ(install.code, 0) << install.err;
    for (const char* file :
         {"bin/hexpop", "bin/hexpop-sandbox", "share/hexpop/content/Settings/GameSettings.json",
          "share/hexpop/content/Levels/Level_1.json", "share/hexpop/config/payment.json",
          "share/hexpop/config/sandbox.json"})
        EXPECT_TRUE(fs::exists(prefix / file)) << file;
    // The embedded web view's module, where the game looks for it, when the build has one.
    if (fs::exists(fs::path(HEXPOP_BINARY).parent_path() / "hexpop-webkit.so")) {
        EXPECT_TRUE(fs::exists(prefix / "lib/hexpop/hexpop-webkit.so"));
    }

    // The game: its content and its payment configuration found, the level entered.
    const Outcome game = Shell(elsewhere.string(), Quoted((prefix / "bin/hexpop").string()) +
                                                       " sim --level 1 --max-seconds 1");
    ASSERT_EQ(game.code, 0) << game.err;
    std::istringstream lines(game.out);
    std::vector<nlohmann::json> parsed;
    for (std::string line; std::getline(lines, line);)
        parsed.push_back(nlohmann::json::parse(line));
    ASSERT_FALSE(parsed.empty());
    for (const auto& l : parsed) EXPECT_NE(l["type"], "log") << l.dump();
    EXPECT_EQ(parsed.back()["scene"], "game");

    // The sandbox: its configuration found; it listens, and stops on its own.
    const Outcome sandbox =
        Shell(elsewhere.string(), "timeout 2 " + Quoted((prefix / "bin/hexpop-sandbox").string()) +
                                      " --port 0 --db :memory:");
    EXPECT_EQ(sandbox.out.rfind("hexpop-sandbox listening on 127.0.0.1:", 0), 0u)
        << sandbox.out << sandbox.err;
    fs::remove_all(root);
}

}  // namespace
