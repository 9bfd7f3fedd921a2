/*
 * Implements the subcommand that sends one request from the catalogue and prints the answer. It
 * takes the options out of the arguments, reads what is left as a request name and its name=value
 * pairs, and builds the network managers on an engine of its own without a scene. The request's
 * callback stores the answer while a loop ticks the engine in real time, until an answer, an idle
 * client or a time limit ends it. Results go to standard output and errors to standard error.
 */
#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

#include "app/Commands.h"
#include "app/DataFolders.h"
#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/platform/HttpClient.h"
#include "engine/prefs/Prefs.h"
#include "net/NetloomManager.h"
#include "net/RequestRegistry.h"
#include "net/paycenter/NetloomPayCenterManager.h"
#include "payment/FunctionDefine.h"

namespace hexpop::app {

namespace {

// Exit code 2 means wrong usage; 1 is kept for a configuration that cannot be read and for a
// request without an answer.
int Usage(const std::string& error) {
    std::cerr
        << "hexpop net: " << error << "\n"
        << "usage: hexpop net send <RequestClass> [name=value ...] [--param name=value] [--encrypt]"
           " [--get] [--zip] [--payment-config FILE] [--data-dir DIR]\n";
    return 2;
}

// Sends one catalogue request through the real managers and prints its answer as one line.
int RunNet(const std::vector<std::string>& input) {
    // A working copy: each option is erased as it is taken, which leaves only the request and its
    // arguments at the end.
    std::vector<std::string> args = input;
    if (args.empty() || args[0] != "send") return Usage("the only subcommand is send");
    args.erase(args.begin());
    // Nonces and session ids come from the engine's generator: a fresh seed for every run,
    // or a server that refuses repeated nonces would refuse the second run.
    hx::EngineConfig engineConfig;
    engineConfig.seed = FreshSeed();
    hx::Engine engine(engineConfig);
    hx::Log::SetConsole(false);
    std::string error;
    CommonOptions common;
    // The return value is not needed, since a bad option also fills error, which is tested next.
    TakeCommonOptions(args, common, error);
    if (!error.empty()) return Usage(error);
    // The install's preferences: pay-center requests go out as its player.
    const std::filesystem::path dataDir =
        common.dataDir.empty() ? hx::DefaultDataDir() : common.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    engine.SetPrefs(std::make_unique<hx::SqlitePrefs>((dataDir / "prefs.db").string()));
    // The shipped configuration beside the program (or installed), unless one is named.
    for (const auto& folder : DataFolderCandidates("config")) {
        if (std::filesystem::exists(folder / "payment.json", ec)) {
            FunctionDefine::SetConfigPath((folder / "payment.json").string());
            break;
        }
    }
    if (!FunctionDefine::TakeConfigOption(args, &error)) return Usage(error);
    // Flags are taken before the request is read, so they may stand anywhere after "send" and
    // args[0] is still the request's name.
    bool encrypt = TakeFlag(args, "--encrypt");
    bool get = TakeFlag(args, "--get");
    bool zip = TakeFlag(args, "--zip");
    std::vector<std::pair<std::string, std::string>> extra;
    // TakeOption returns false both when no --param is left and when one lacks its value. The
    // check of error after the loop tells the two apart.
    for (std::string value; TakeOption(args, "--param", value, error);) {
        // Splits at the first '=' only: "a=b=c" is the name a with the value "b=c", "a=" has an
        // empty value, and "=b" is refused.
        size_t eq = value.find('=');
        if (eq == std::string::npos || eq == 0) return Usage("--param needs name=value");
        extra.emplace_back(value.substr(0, eq), value.substr(eq + 1));
    }
    if (!error.empty()) return Usage(error);
    if (args.empty()) return Usage("which request?");
    const RequestRegistry::Entry* entry = RequestRegistry::Find(args[0]);
    if (!entry) return Usage("unknown request " + args[0]);
    RequestRegistry::Args named;
    for (size_t i = 1; i < args.size(); ++i) {
        size_t eq = args[i].find('=');
        if (eq == std::string::npos || eq == 0)
            return Usage("arguments are name=value, not " + args[i]);
        // A name given twice keeps its last value.
        named[args[i].substr(0, eq)] = args[i].substr(eq + 1);
    }
    if (std::string why = RequestRegistry::CheckArgs(*entry, named); !why.empty())
        return Usage(why);

    auto* root = hx::GameObject::Create("Netloom");
    auto* config = root->AddComponent<FunctionDefine>();
    // FunctionDefine has to be configured before the two managers are added, so the command stops
    // here if it is not.
    if (!config->configured()) {
        std::cerr << "hexpop net: the payment configuration " << FunctionDefine::ConfigPath()
                  << " could not be read\n";
        return 1;
    }
    auto* game = root->AddComponent<NetloomManager>();
    auto* pay = root->AddComponent<NetloomPayCenterManager>();

    // Set by the callback during a later engine frame. The flag is separate from the text, so an
    // empty answer still counts as one.
    bool answered = false;
    std::string line;
    double limit = 0;
    if (entry->payCenter) {
        auto request = entry->makePayCenter(named, [&](const std::string& text) {
            answered = true;
            line = text;
        });
        for (auto& [k, v] : extra) request->AddParam(k, v);
        if (encrypt) request->useRawData = true;
        // The longest wait in seconds, covering every try plus 5 to spare. A timeout of 10, a
        // pause of 2 and a delay of 1 with 3 tries give (10 + 2 + 1) * 3 + 5 = 44.
        limit = (request->timeout + request->repeatSpace + request->delayRe) * request->repeat + 5;
        get ? request->Get() : request->Post();
    } else {
        auto request = entry->makeGame(named, [&](std::shared_ptr<Response> response) {
            answered = true;
            line = response->ToJson();
        });
        // A zipped answer must be unpacked: gz_compress given as a parameter asks for it too.
        for (auto& [k, v] : extra) {
            if (k == "gz_compress" && v == "1") {
                zip = true;
            } else {
                request->AddParam(k, v);
            }
        }
        if (zip) request->UseGZipCompress();
        if (encrypt) request->UseEncrypt();
        limit = (request->timeout + request->repeatSpace + request->delayReq) * request->repeat + 5;
        get ? request->Get() : request->Post();
    }
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    engine.Step();
    // Frames of the time that really passed: the clients' retries wait in real seconds.
    auto last = Clock::now();
    // Also ends when neither manager has a request left, as nothing could answer any more;
    // otherwise a failed request would wait out the whole limit.
    while (!answered && !(game->uniqueAPIs.empty() && pay->uniqueAPIs.empty())) {
        if (std::chrono::duration<double>(Clock::now() - start).count() > limit) break;
        // A short sleep keeps the loop from using a whole processor core, at the cost of about 5
        // ms of delay.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const auto now = Clock::now();
        engine.Tick(std::chrono::duration<float>(now - last).count());
        last = now;
    }
    if (!answered) {
        std::cerr << "hexpop net: no answer for " << entry->name << "\n";
        return 1;
    }
    std::cout << line << "\n";
    return 0;
}

const CommandRegistration registration({"net", "send one server request and print its answer",
                                        &RunNet});

}  // namespace

}  // namespace hexpop::app
