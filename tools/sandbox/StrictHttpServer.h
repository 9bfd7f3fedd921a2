#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace hexpop::sandbox {

// The HTTP library's server with two rules it lacks. A request must arrive whole (head and
// body) within a deadline: a client that sends a byte now and then is answered 408 and cut
// off instead of holding a worker for good. A head that could be read two ways is refused
// with 400 before anything reads it: a line without a colon, a folded line, a name that is no
// token, more than one Content-Length, or Content-Length beside Transfer-Encoding. One request
// per connection.
class StrictHttpServer : public httplib::Server {
public:
    StrictHttpServer(std::chrono::milliseconds requestDeadline, std::size_t workers);

    static constexpr std::size_t kMaxHeadBytes = 16 * 1024;

    // Why a request head must be refused, or nothing when it is sound. The head runs from the
    // request line to the blank line.
    static std::optional<std::string> CheckHead(const std::string& head);

private:
    bool process_and_close_socket(socket_t sock) override;

    std::chrono::milliseconds requestDeadline_;
};

}  // namespace hexpop::sandbox
