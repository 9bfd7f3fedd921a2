#include "tools/sandbox/StrictHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <vector>

namespace hexpop::sandbox {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWriteTimeoutMs = 5000;

void Address(int sock, bool peer, std::string& ip, int& port) {
    sockaddr_storage addr{};
    socklen_t length = sizeof addr;
    auto* a = reinterpret_cast<sockaddr*>(&addr);
    if ((peer ? getpeername(sock, a, &length) : getsockname(sock, a, &length)) != 0) return;
    char text[INET6_ADDRSTRLEN] = {};
    if (addr.ss_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(&addr);
        inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        port = ntohs(in->sin_port);
    } else if (addr.ss_family == AF_INET6) {
        const auto* in = reinterpret_cast<const sockaddr_in6*>(&addr);
        inet_ntop(AF_INET6, &in->sin6_addr, text, sizeof text);
        port = ntohs(in->sin6_port);
    }
    ip = text;
}

// A socket read against one deadline for the whole request. The head is read ahead (to be
// checked) and then given to the library again from the buffer.
class DeadlineStream final : public httplib::Stream {
public:
    DeadlineStream(int sock, Clock::time_point until) : sock_(sock), until_(until) {}

    enum class EHead { Complete, Closed, TimedOut, TooLong };

    EHead ReadHead(std::string& head) {
        char chunk[4096];
        for (;;) {
            for (const char* blank : {"\r\n\r\n", "\n\n"}) {
                if (auto at = buffer_.find(blank); at != std::string::npos) {
                    head = buffer_.substr(0, at);
                    return EHead::Complete;
                }
            }
            if (buffer_.size() > StrictHttpServer::kMaxHeadBytes) return EHead::TooLong;
            if (!WaitReadable()) return Expired() ? EHead::TimedOut : EHead::Closed;
            const ssize_t n = recv(sock_, chunk, sizeof chunk, 0);
            if (n <= 0) return EHead::Closed;
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }

    bool is_readable() const override { return pos_ < buffer_.size() || WaitReadable(); }
    bool is_writable() const override {
        pollfd p{sock_, POLLOUT, 0};
        return poll(&p, 1, kWriteTimeoutMs) > 0 && (p.revents & POLLOUT);
    }
    ssize_t read(char* ptr, size_t size) override {
        if (pos_ < buffer_.size()) {
            const size_t n = std::min(size, buffer_.size() - pos_);
            std::copy_n(buffer_.data() + pos_, n, ptr);
            pos_ += n;
            return static_cast<ssize_t>(n);
        }
        if (!WaitReadable()) return -1;
        return recv(sock_, ptr, size, 0);
    }
    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        return send(sock_, ptr, size, MSG_NOSIGNAL);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        Address(sock_, true, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        Address(sock_, false, ip, port);
    }
    socket_t socket() const override { return sock_; }

    bool Expired() const { return Clock::now() >= until_; }

    // Reads and drops what the peer still sends, until it closes or the wait or the amount
    // runs out.
    void Drain(std::chrono::milliseconds wait, size_t most) {
        until_ = Clock::now() + wait;
        char chunk[4096];
        for (size_t taken = 0; taken < most && WaitReadable();) {
            const ssize_t n = recv(sock_, chunk, sizeof chunk, 0);
            if (n <= 0) break;
            taken += static_cast<size_t>(n);
        }
    }

private:
    // Data (or the peer's end) before the deadline.
    bool WaitReadable() const {
        for (;;) {
            // Rounded up: a wait cut to 0 ms short of the deadline would end it early.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(until_ - Clock::now());
            if (left.count() <= 0) return false;
            pollfd p{sock_, POLLIN, 0};
            const int rc = poll(&p, 1, static_cast<int>(left.count()));
            if (rc > 0) return true;
            if (rc == 0 || errno != EINTR) return false;
        }
    }

    int sock_;
    Clock::time_point until_;
    std::string buffer_;
    size_t pos_ = 0;
};

void Refuse(DeadlineStream& stream, int status, const char* reason, const std::string& why) {
    const std::string body = why + "\n";
    const std::string text =
        "HTTP/1.1 " + std::to_string(status) + " " + reason +
        "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
        "\r\nConnection: close\r\n\r\n" + body;
    stream.write(text.data(), text.size());
}

bool IsTokenChar(unsigned char c) {
    return std::isalnum(c) ||
           std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Trimmed(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

}  // namespace

StrictHttpServer::StrictHttpServer(std::chrono::milliseconds requestDeadline, std::size_t workers)
    : requestDeadline_(requestDeadline) {
    new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
}

std::optional<std::string> StrictHttpServer::CheckHead(const std::string& head) {
    std::vector<std::string> lines;
    for (size_t start = 0; start <= head.size();) {
        size_t end = head.find('\n', start);
        if (end == std::string::npos) end = head.size();
        std::string line = head.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    int lengths = 0;
    bool chunked = false;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty()) continue;
        if (line[0] == ' ' || line[0] == '\t') return "a folded header line";
        const size_t colon = line.find(':');
        if (colon == std::string::npos) return "a header line without a colon";
        const std::string name = line.substr(0, colon);
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) {
                return IsTokenChar(static_cast<unsigned char>(c));
            }))
            return "a header name that is not a token";
        const std::string key = Lower(name);
        const std::string value = Trimmed(line.substr(colon + 1));
        if (key == "content-length") {
            ++lengths;
            if (value.empty() || !std::all_of(value.begin(), value.end(), [](char c) {
                    return std::isdigit(static_cast<unsigned char>(c)) != 0;
                }))
                return "a Content-Length that is not a number";
        }
        if (key == "transfer-encoding") chunked = true;
    }
    if (lengths > 1) return "more than one Content-Length";
    if (lengths == 1 && chunked) return "both Content-Length and Transfer-Encoding";
    return std::nullopt;
}

bool StrictHttpServer::process_and_close_socket(socket_t sock) {
    DeadlineStream stream(sock, Clock::now() + requestDeadline_);
    std::string head;
    switch (stream.ReadHead(head)) {
        case DeadlineStream::EHead::Closed:
            break;
        case DeadlineStream::EHead::TimedOut:
            Refuse(stream, 408, "Request Timeout",
                   "the request did not arrive within " + std::to_string(requestDeadline_.count()) +
                       " ms");
            break;
        case DeadlineStream::EHead::TooLong:
            Refuse(stream, 431, "Request Header Fields Too Large",
                   "the request head is over " + std::to_string(kMaxHeadBytes) + " bytes");
            break;
        case DeadlineStream::EHead::Complete:
            if (auto why = CheckHead(head)) {
                Refuse(stream, 400, "Bad Request", "bad request head: " + *why);
            } else {
                bool closed = false;
                process_request(stream, true, closed, nullptr);
            }
            break;
    }
    // A close with unread input makes the kernel reset the connection, and the client may
    // lose the answer: end the sending side, take in what is still coming for a moment, and
    // only then close.
    shutdown(sock, SHUT_WR);
    stream.Drain(std::chrono::milliseconds(500), 1u << 20);
    close(sock);
    return true;
}

}  // namespace hexpop::sandbox
