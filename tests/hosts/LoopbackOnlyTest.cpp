// The game, its tests and its benchmarks reach no host outside loopback on their own: no
// shipped setting, configuration, script, source or test names one. The documentation of real
// deployments (docs/ and the Markdown pages) may. Names that can never be a real host (the
// reserved .example, .invalid, .test and .localhost names, the documentation address blocks)
// stand in where a test needs an address that is not loopback.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The host of an address's authority part ("user@host:port", "[::1]:9").
std::string HostOf(std::string authority) {
    if (auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    if (!authority.empty() && authority[0] == '[')
        return authority.substr(0, authority.find(']') + 1);
    return authority.substr(0, authority.find(':'));
}

bool InBlock(const std::string& host, const std::string& prefix) {
    return host.rfind(prefix, 0) == 0 &&
           std::all_of(host.begin() + static_cast<long>(prefix.size()), host.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// 127.x.x.x written as a dotted quad ("127.evil.invalid" is not one).
bool Loopback(const std::string& host) {
    if (host.rfind("127.", 0) != 0) return false;
    return std::count(host.begin(), host.end(), '.') == 3 &&
           std::all_of(host.begin(), host.end(),
                       [](char c) { return c == '.' || std::isdigit(c); });
}

bool Harmless(std::string host) {
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (host.empty() || host == "localhost" || host == "[::1]" || Loopback(host)) return true;
    for (const char* block : {"192.0.2.", "198.51.100.", "203.0.113."})
        if (InBlock(host, block)) return true;
    for (const char* tld : {".example", ".invalid", ".test", ".localhost"})
        if (EndsWith(host, tld)) return true;
    return false;
}

// Every address with a scheme in the text whose host is not harmless.
std::vector<std::string> OutsideHosts(const std::string& text) {
    std::vector<std::string> out;
    for (size_t at = text.find("://"); at != std::string::npos; at = text.find("://", at + 3)) {
        size_t begin = at;
        while (begin > 0 && std::isalpha(static_cast<unsigned char>(text[begin - 1]))) --begin;
        std::string scheme = text.substr(begin, at - begin);
        std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (scheme != "http" && scheme != "https" && scheme != "ws" && scheme != "wss" &&
            scheme != "ftp")
            continue;
        const size_t end = text.find_first_of("/ \t\r\n\"'<>\\)`,;", at + 3);
        const std::string authority = text.substr(at + 3, end - (at + 3));
        if (!Harmless(HostOf(authority))) out.push_back(text.substr(begin, end - begin));
    }
    return out;
}

bool Skipped(const fs::path& relative) {
    const std::string first = relative.begin()->string();
    if (first == "docs" || first.rfind("build", 0) == 0 || first.rfind('.', 0) == 0) return true;
    return relative.extension() == ".md";
}

bool ReadText(const fs::path& path, std::string& text) {
    if (fs::file_size(path) > (4u << 20)) return false;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return text.find('\0') == std::string::npos;  // binary files hold no addresses to check
}

TEST(Hosts, TheCheckTellsLoopbackAndReservedNamesFromRealHosts) {
    EXPECT_TRUE(OutsideHosts("http://127.0.0.1:8870/api http://localhost/x http://[::1]:9/ "
                             "https://pay.example/a https://x.invalid http://192.0.2.7/ "
                             "ftp://user@127.0.0.2:21/")
                    .empty());
    const std::vector<std::string> outside = {
        "https://worldtimeapi.org", "http://10.0.0.1",     "https://pay.example.com",
        "http://127.evil.com",      "HTTPS://Example.ORG", "wss://user@api.hexpop.io:443"};
    for (const std::string& address : outside) {
        SCOPED_TRACE(address);
        EXPECT_EQ(OutsideHosts("\"host\": \"" + address + "/path\""),
                  std::vector<std::string>{address});
    }
}

TEST(Hosts, NoShippedSettingConfigurationOrTestNamesAHostOutsideLoopback) {
    const fs::path root = HEXPOP_SOURCE_DIR;
    int files = 0;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const fs::path relative = fs::relative(it->path(), root);
        // This file names real hosts on purpose: the check's own examples.
        if (Skipped(relative) || relative == "tests/hosts/LoopbackOnlyTest.cpp") {
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        std::string text;
        if (!it->is_regular_file() || !ReadText(it->path(), text)) continue;
        ++files;
        for (const std::string& address : OutsideHosts(text))
            ADD_FAILURE() << relative.string() << " names " << address;
    }
    EXPECT_GT(files, 100);  // the walk found the tree
}

}  // namespace
