/*
 * Turns fault settings, given as command-line text or as JSON, into FaultRule values and keeps the
 * active ones in a map keyed by path. Both parsers run the path through NormalisePath and the mode
 * through FaultModeByName, and throw SandboxError on bad input. Set files a rule; Take looks one
 * up for a request and uses up one of its counts. The table's methods hold mutex_ for their whole
 * body, so a lookup and its countdown happen as one step.
 */
#include "tools/sandbox/FaultTable.h"

#include <charconv>

#include "tools/sandbox/SandboxConfig.h"

namespace hexpop::sandbox {
namespace {

int ParseCount(std::string_view text, std::string_view what) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so the end check rejects "12x"; empty
    // text and overflow come back through ec, and "-3" parses but fails the sign test.
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) {
        throw SandboxError("fault: " + std::string(what) + " \"" + std::string(text) +
                           "\" is not a non-negative integer");
    }
    return value;
}

bool PathMatches(const std::string& pattern, const std::string& path) {
    if (!pattern.empty() && pattern.back() == '*') {
        return path.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
    }
    return pattern == path;
}

// Puts the leading "/" in place, so "api/kyc" and "/api/kyc" land on the same map key.
std::string NormalisePath(std::string path) {
    if (path.empty()) throw SandboxError("fault: the path is empty");
    if (path.front() != '/') path.insert(path.begin(), '/');
    return path;
}

}  // namespace

std::optional<EFaultMode> FaultModeByName(std::string_view name) {
    if (name == "none") return EFaultMode::None;
    if (name == "delay") return EFaultMode::Delay;
    if (name == "drop") return EFaultMode::Drop;
    if (name == "http500") return EFaultMode::Http500;
    if (name == "malformed") return EFaultMode::Malformed;
    if (name == "badsign") return EFaultMode::BadSign;
    return std::nullopt;
}

const char* FaultModeName(EFaultMode mode) {
    switch (mode) {
        case EFaultMode::None:
            return "none";
        case EFaultMode::Delay:
            return "delay";
        case EFaultMode::Drop:
            return "drop";
        case EFaultMode::Http500:
            return "http500";
        case EFaultMode::Malformed:
            return "malformed";
        case EFaultMode::BadSign:
            return "badsign";
    }
    return "none";
}

FaultRule ParseFaultArgument(std::string_view text) {
    // The last "=" splits the text, so the path may contain one itself: "/a=b=drop:2" gives path
    // "/a=b", mode drop and count 2.
    const std::size_t eq = text.rfind('=');
    if (eq == std::string_view::npos) {
        throw SandboxError("fault \"" + std::string(text) + "\": expected PATH=MODE[:ARG]");
    }
    FaultRule rule;
    rule.path = NormalisePath(std::string(text.substr(0, eq)));
    std::string_view rest = text.substr(eq + 1);
    const std::size_t colon = rest.find(':');
    const std::string_view modeName = rest.substr(0, colon);
    const auto mode = FaultModeByName(modeName);
    if (!mode) throw SandboxError("fault: unknown mode \"" + std::string(modeName) + "\"");
    rule.mode = *mode;
    if (colon != std::string_view::npos) {
        std::string_view args = rest.substr(colon + 1);
        if (rule.mode == EFaultMode::Delay) {
            // "delay:1500:3" gives ms 1500 and count 3; "delay:1500" leaves count at 0.
            const std::size_t second = args.find(':');
            rule.ms = ParseCount(args.substr(0, second), "delay");
            if (second != std::string_view::npos) {
                rule.count = ParseCount(args.substr(second + 1), "count");
            }
        } else {
            rule.count = ParseCount(args, "count");
        }
    }
    return rule;
}

FaultRule FaultFromJson(const nlohmann::json& doc) {
    if (!doc.is_object()) throw SandboxError("fault: expected a JSON object");
    if (!doc.contains("path") || !doc["path"].is_string()) {
        throw SandboxError("fault: \"path\" is missing");
    }
    if (!doc.contains("mode") || !doc["mode"].is_string()) {
        throw SandboxError("fault: \"mode\" is missing");
    }
    FaultRule rule;
    rule.path = NormalisePath(doc["path"].get<std::string>());
    const auto mode = FaultModeByName(doc["mode"].get<std::string>());
    if (!mode) throw SandboxError("fault: unknown mode \"" + doc["mode"].get<std::string>() + "\"");
    rule.mode = *mode;
    // Both numbers are optional, but their range is checked as long long before they are read as
    // int below.
    for (const char* key : {"ms", "count"}) {
        if (!doc.contains(key)) continue;
        if (!doc[key].is_number_integer() || doc[key].get<long long>() < 0 ||
            doc[key].get<long long>() > 600000) {
            throw SandboxError(std::string("fault: \"") + key + "\" must be an integer 0..600000");
        }
    }
    rule.ms = doc.value("ms", 0);
    rule.count = doc.value("count", 0);
    return rule;
}

void FaultTable::Set(const FaultRule& rule) {
    std::lock_guard lock(mutex_);
    if (rule.mode == EFaultMode::None) {
        faults_.erase(rule.path);
    } else {
        // Replaces the whole rule, so setting a path again also renews its count.
        faults_[rule.path] = rule;
    }
}

void FaultTable::Clear() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

std::optional<FaultRule> FaultTable::Take(const std::string& path) {
    std::lock_guard lock(mutex_);
    // An exact entry wins over a prefix.
    auto found = faults_.find(path);
    if (found == faults_.end()) {
        for (auto it = faults_.begin(); it != faults_.end(); ++it) {
            if (PathMatches(it->first, path)) {
                found = it;
                break;
            }
        }
    }
    if (found == faults_.end()) return std::nullopt;
    FaultRule rule = found->second;
    // The caller's copy was made first, so it stays valid after the erase and still shows the
    // count before this request. A count of 0 skips the countdown.
    if (found->second.count > 0 && --found->second.count == 0) faults_.erase(found);
    return rule;
}

// The count listed is what remains, since Take lowers it in place.
nlohmann::json FaultTable::ToJson() const {
    std::lock_guard lock(mutex_);
    auto out = nlohmann::json::array();
    for (const auto& [path, rule] : faults_) {
        out.push_back({{"path", path},
                       {"mode", FaultModeName(rule.mode)},
                       {"ms", rule.ms},
                       {"count", rule.count}});
    }
    return out;
}

}  // namespace hexpop::sandbox
