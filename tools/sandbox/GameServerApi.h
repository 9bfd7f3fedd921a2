#pragma once

#include <map>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/sandbox/RequestParams.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace hexpop::sandbox {

struct SandboxContext;

// Game-server result codes the sandbox answers with.
namespace GameCode {
inline constexpr int Succ = 0;
inline constexpr int ServerError = 1000;
inline constexpr int SignError = 1099;
inline constexpr int CommonErrorCode = 20001;
}  // namespace GameCode

struct GameReply {
    int code = GameCode::Succ;
    std::string message = "ok";
    nlohmann::json data;  // left out when null
};

// Opens an encrypted envelope {"encrypted", "timestamp", "signature"}: checks its signature,
// then Base64 -> zlib -> Base64 -> AES-CBC (first block is the IV) -> the signed JSON body.
// Returns the inner JSON text, or an error text and the code to answer with.
struct EnvelopeResult {
    bool ok = false;
    int code = GameCode::Succ;
    std::string error;
    std::string body;
};
EnvelopeResult OpenEnvelope(const nlohmann::json& envelope, const std::string& authKey,
                            const std::string& messageKey);

// The game server under "/api": signature check, envelope, answers in the response record
// {code, time, message, error, data}, Base64 zlib answers when "gz_compress" = 1.
class GameServerApi {
public:
    explicit GameServerApi(SandboxContext& context) : ctx_(context) {}
    void Register(httplib::Server& server);
    void ResetKyc();

    // Answer record for a code and payload; also used for fault answers.
    static std::string Render(const GameReply& reply, long long now, bool zip);

private:
    void Handle(const httplib::Request& req, httplib::Response& res);
    GameReply Dispatch(const std::string& api, const ParamList& params);

    GameReply Mall();
    GameReply Channels();
    GameReply ChargeCreate(const std::string& method, const ParamList& params);
    GameReply WebviewCommit(const ParamList& params);
    GameReply FormCommit(const ParamList& params);
    GameReply PaymentOrder(const ParamList& params);
    GameReply PaymentQuery(const ParamList& params);
    GameReply Kyc(const std::string& api, const ParamList& params);

    struct KycEntry {
        std::string token;
        bool verified = false;
        bool rewardTaken = false;
        int kycType = 0;
    };

    SandboxContext& ctx_;
    std::mutex kycMutex_;
    std::map<std::string, KycEntry> kyc_;
};

}  // namespace hexpop::sandbox
