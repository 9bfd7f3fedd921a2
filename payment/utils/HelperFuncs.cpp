/*
 * Turns amounts, durations and ids into the exact texts of the payment layer, and holds its
 * encodings, input checks and animator shortcuts. Rounded money texts go through Fixed and, for
 * two decimals, TrimCents, so the rounding rule sits in one place; clock texts are put together
 * with Pad2. Ids, order numbers and content paths read the current engine. Failures differ by
 * group: the Base64 readers throw, the zip pair logs and returns an empty text, and the animator
 * helpers warn and return.
 */
#include "payment/utils/HelperFuncs.h"

#include <charconv>
#include <chrono>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Base64.h"
#include "engine/platform/TimeZone.h"
#include "engine/platform/Zlib.h"
#include "payment/utils/CultureConverter.h"

namespace hexpop {

namespace {

// v with a fixed number of decimals, a half rounded away from zero ("f2" of 0.125 is "0.13",
// of 2.5 with no decimals "3"), as money texts round. The value is first written with forty
// more digits: a double's exact expansion shows whether it sits on a half long before that.
std::string Fixed(double v, int decimals) {
    // The largest double has 309 digits before the dot; with a sign, the dot and the 42 decimals
    // written for a two-decimal text that makes 353 characters, so 512 is enough.
    char buf[512];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals + 40);
    if (r.ec != std::errc()) return "0";
    std::string s(buf, r.ptr);
    const bool negative = !s.empty() && s[0] == '-';
    if (negative) s.erase(0, 1);
    // The forty extra digits give a finite value a dot even when decimals is 0, and make sure the
    // digit read next exists.
    const size_t dot = s.find('.');
    // The first dropped digit decides: 0.125 with two decimals has a 5 there and goes up, while
    // 1.005 is stored slightly below the half, has a 4 there and becomes 1.00.
    const bool up = s[dot + 1 + static_cast<size_t>(decimals)] >= '5';
    s.resize(decimals > 0 ? dot + 1 + static_cast<size_t>(decimals) : dot);
    // Adds one to the last kept digit, carrying leftwards through nines and past the dot: 9.996 is
    // cut to 9.99, turns into 0.00 and gets its leading 1 below, giving 10.00.
    if (up) {
        size_t i = s.size();
        while (i-- > 0) {
            if (s[i] == '.') continue;
            if (s[i] != '9') {
                ++s[i];
                break;
            }
            s[i] = '0';
        }
        // i wraps to the largest size_t only when the loop ran off the front, which means that all
        // the digits were nines.
        if (i == static_cast<size_t>(-1)) s.insert(s.begin(), '1');
    }
    // A value that rounds to zero loses its minus sign: -0.001 with two decimals is 0.00.
    if (negative && s.find_first_not_of("0.") != std::string::npos) s.insert(s.begin(), '-');
    return s;
}

// Pads 0 to 9 to two digits; longer numbers keep their length and negative ones are not padded.
std::string Pad2(int64_t v) {
    return v < 10 && v >= 0 ? "0" + std::to_string(v) : std::to_string(v);
}

// Shared tail of the two-decimal texts: "10.00" -> "10", "9.90" -> "9.9".
std::string TrimCents(const std::string& two) {
    size_t dot = two.find('.');
    // A text without two decimals comes back as it is, which keeps the two reads below inside the
    // text.
    if (dot == std::string::npos || two.size() < dot + 3) return two;
    char d1 = two[dot + 1], d2 = two[dot + 2];
    if (d1 == '0' && d2 == '0') return two.substr(0, dot);
    if (d2 == '0') return two.substr(0, dot + 2);
    return two;
}

}  // namespace

std::string NumberText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

// 1.23456 is cut to 12345 ten-thousandths, which is 123.45 cents, rises to 124 and reads 1.24.
// 1.00004 loses its tail in the cut and reads 1. NaN and infinity read 0.
std::string HelperFuncs::AutoDoubleCash(double cash) {
    if (!std::isfinite(cash)) return "0";
    // Cut to four decimals, then any fraction of a cent rounds up.
    double v = std::ceil(std::floor(cash * 10000) / 100) / 100;
    return TrimCents(Fixed(v, 2));
}

// Goes through the text so that the number equals the one AutoDoubleCash shows: 1.23456 gives
// 1.24.
double HelperFuncs::DoubleCashUp(double cash) {
    return CultureConverter::ToDouble(AutoDoubleCash(cash));
}

std::string HelperFuncs::AutoDoubleCash(double cash, double minerror) {
    std::string text = NumberText(cash);
    size_t dot = text.find('.');
    if (dot == std::string::npos) return Fixed(cash, 0);
    std::string decimals = text.substr(dot + 1);
    if (text.find('.', dot + 1) == std::string::npos) {
        double d = 0;
        auto r = std::from_chars(decimals.data(), decimals.data() + decimals.size(), d);
        if (r.ec == std::errc() && d < minerror) return Fixed(cash, 0);
    }
    return Fixed(cash, 1);
}

// One decimal when there is a fraction, none otherwise: 3 reads 3, and 2.04 reads 2.0.
std::string HelperFuncs::AutoDoubleCashEx(double cash) {
    return Fixed(cash, cash != std::floor(cash) ? 1 : 0);
}

// Rounds to the nearest cent instead of upwards: 1.231 reads 1.23 here but 1.24 from the
// one-argument AutoDoubleCash.
std::string HelperFuncs::AutoDoubleCash45(double cash) {
    if (!std::isfinite(cash)) return "0";
    return TrimCents(Fixed(cash, 2));
}

namespace {
int ToInt32(double v) {
    // Casting a double outside the range of int is undefined, so such values give the lowest int.
    // The negated test also catches NaN, for which comparisons are false.
    if (!(v > -2147483648.0 && v < 2147483648.0)) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}
}  // namespace

// Type 0 is cash and type 2 a percentage cut to a whole number, so 12.9 reads 12%. Other types
// give the plain number.
std::string HelperFuncs::CurrencyToStringStart0(int type, double value) {
    if (type == 0) return "$" + AutoDoubleCash(value);
    if (type == 2) return std::to_string(ToInt32(value)) + "%";
    return NumberText(value);
}

// The type codes are one higher than in CurrencyToStringStart0, so the two are not
// interchangeable: type 2 is a percentage there and a plain number here.
std::string HelperFuncs::CurrencyToStringStart1(int type, double value) {
    if (type == 1) return "$" + AutoDoubleCash(value);
    if (type == 3) return std::to_string(ToInt32(value)) + "%";
    return NumberText(value);
}

std::string HelperFuncs::NumberToDotNumber(int64_t number) {
    std::string text = std::to_string(number);
    if (number >= 1000 || number <= -1000) text.insert(text.size() - 3, ",");
    return text;
}

// The fraction of a second is dropped, and minutes do not roll over into hours: 3725 reads 62:05.
std::string HelperFuncs::SecondsToTimeString(float sec) {
    int64_t s = static_cast<int64_t>(std::floor(sec));
    return Pad2(s / 60) + ":" + Pad2(s % 60);
}

// Hours run on past 24 because there is no day part: 90000 reads 25:00:00.
std::string HelperFuncs::TimeSpanToIn24Hour(float ltime) {
    int64_t s = static_cast<int64_t>(std::floor(ltime));
    return Pad2(s / 3600) + ":" + Pad2(s % 3600 / 60) + ":" + Pad2(s % 60);
}

// From 172800 seconds on only whole days are shown. Between one and two days the hours beyond the
// first day are added, so 104400 reads 1Day5h. Up to one day it is the clock text.
std::string HelperFuncs::TimeSpanToDate(float ltime) {
    if (ltime >= 172800)
        return std::to_string(static_cast<int64_t>(std::floor(ltime / day_sec))) + " Days";
    if (ltime > 86400 && ltime < 172800) {
        int64_t hours = static_cast<int64_t>(std::floor((ltime - day_sec) / hour_sec));
        return hours < 1 ? "1 Day" : "1Day" + std::to_string(hours) + "h";
    }
    return TimeSpanToIn24Hour(ltime);
}

// 93784 seconds are one day and 7384 seconds, which reads 1d:02:03:04. Below one day the day part
// is left out.
std::string HelperFuncs::TimeSpanToFullDate(float ltime) {
    int64_t s = static_cast<int64_t>(std::floor(ltime));
    int64_t days = s / day_sec;
    if (days < 1) return TimeSpanToIn24Hour(ltime);
    int64_t rest = s % day_sec;
    return std::to_string(days) + "d:" + Pad2(rest / 3600) + ":" + Pad2(rest % 3600 / 60) + ":" +
           Pad2(rest % 60);
}

// Counts day boundaries, not elapsed time: 86399 and 86400 are one second apart and give 1. The
// order of the arguments does not matter.
int64_t HelperFuncs::GetDayInterval(int64_t s1, int64_t s2) {
    int64_t d = GetDayBySeconds(s1) - GetDayBySeconds(s2);
    return d < 0 ? -d : d;
}

std::string HelperFuncs::GetTimeStamp() {
    using namespace std::chrono;
    int64_t utcMs = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // Shifted to local wall-clock time, so this is not a UTC epoch value: two hours ahead of UTC
    // adds 7200000.
    return std::to_string(utcMs + hx::TimeZone::LocalOffsetSeconds() * 1000);
}

// Joins local date, time stamp, a six-digit random number and the user id with dashes. Month and
// day are not padded, so the length varies.
std::string HelperFuncs::GenerateOrderId(int userId) {
    using namespace std::chrono;
    int64_t now = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    auto d = hx::TimeZone::ToLocal(now);
    std::string date =
        std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
    int random = hx::Engine::Current().random().Range(100000, 999999);
    return date + "-" + GetTimeStamp() + "-" + std::to_string(random) + "-" +
           std::to_string(userId);
}

std::string HelperFuncs::CreateRandomIds(int count) {
    std::string out;
    if (count < 1) return out;
    auto& random = hx::Engine::Current().random();
    // The upper bound is excluded, so 36 is the length of DistinctIdTable and has to change with
    // it.
    for (int i = 0; i < count; ++i) out += DistinctIdTable[random.Range(0, 36)];
    return out;
}

std::string HelperFuncs::StringToBase64String(const std::string& text) {
    return hx::Base64::Encode(text);
}

std::string HelperFuncs::Base64StringToString(const std::string& text) {
    auto bytes = hx::Base64::Decode(text);
    if (!bytes) throw std::invalid_argument("The input is not a valid Base-64 string");
    return *bytes;
}

// Gives one int per decoded byte, not one per four bytes. Reading them as unsigned keeps the
// values in 0 to 255.
std::vector<int> HelperFuncs::Base64StringToInt32s(const std::string& text) {
    std::string bytes = Base64StringToString(text);
    std::vector<int> out;
    out.reserve(bytes.size());
    for (unsigned char c : bytes) out.push_back(c);
    return out;
}

// Compresses first and encodes second; ZipDecompress undoes the steps in reverse. An empty result
// stands for empty input as well as for a failure, and only the log tells them apart.
std::string HelperFuncs::ZipCompress(const std::string& text) {
    if (text.empty()) return "";
    try {
        std::string compressed = hx::Zlib::Compress(text);
        hx::Log::Info("ZipCompress compressedData.Length = " + std::to_string(compressed.size()));
        return hx::Base64::Encode(compressed);
    } catch (const std::exception& e) {
        hx::Log::Error(std::string("ZipCompress fail ") + e.what());
        return "";
    }
}

std::string HelperFuncs::ZipDecompress(const std::string& text) {
    if (text.empty()) return "";
    auto bytes = hx::Base64::Decode(text);
    if (!bytes) {
        hx::Log::Error("ZipDecompress fail The input is not a valid Base-64 string");
        return "";
    }
    try {
        return hx::Zlib::Decompress(*bytes);
    } catch (const std::exception& e) {
        hx::Log::Error(std::string("ZipDecompress fail ") + e.what());
        return "";
    }
}

// The pattern ^([0-9A-Za-z\-_\.]+)@([0-9a-z]+\.[a-z]{2,3}(\.[a-z]{2})?)$ on the lower-cased
// text, matched by hand: its parts cannot overlap, so one split decides.
bool HelperFuncs::IsEmailString(const std::string& email) {
    std::string lower = email;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // True for an empty text, so parts that must not be empty need their own length check.
    auto all = [](const std::string& s, auto pred) {
        for (char c : s)
            if (!pred(c)) return false;
        return true;
    };
    auto lowerLetter = [](char c) { return c >= 'a' && c <= 'z'; };
    auto alnum = [&](char c) { return lowerLetter(c) || (c >= '0' && c <= '9'); };
    // Splits at the first @; a second one ends up in the domain, where no part accepts it.
    size_t at = lower.find('@');
    if (at == std::string::npos || at == 0) return false;
    std::string local = lower.substr(0, at);
    std::string domain = lower.substr(at + 1);
    if (!all(local, [&](char c) { return alnum(c) || c == '-' || c == '_' || c == '.'; }))
        return false;
    // Empty parts are kept, so a doubled or trailing dot shows up as an empty part and fails the
    // length checks below.
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t dot = domain.find('.', start);
        parts.push_back(
            domain.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    // Two or three parts are allowed: shop, co and uk pass, while mail, shop and com fail because
    // the middle part may have only two or three letters.
    if (parts.size() < 2 || parts.size() > 3) return false;
    if (parts[0].empty() || !all(parts[0], alnum)) return false;
    if (parts[1].size() < 2 || parts[1].size() > 3 || !all(parts[1], lowerLetter)) return false;
    if (parts.size() == 3 && (parts[2].size() != 2 || !all(parts[2], lowerLetter))) return false;
    return true;
}

// Both ends are included. This is the basic block of CJK ideographs; the extension blocks lie
// outside it.
bool HelperFuncs::IsChineseLetter(char32_t code) {
    return code >= 0x4e00 && code <= 0x9fff;
}

namespace {
// ASCII digits only, so full-width and other scripts' digits fail in the checks built on this.
bool Digit(char32_t c) {
    return c >= '0' && c <= '9';
}
bool Letter(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
}  // namespace

bool HelperFuncs::IsNumberChar(char32_t c) {
    return Digit(c);
}
bool HelperFuncs::IsCardNumberChar(char32_t c) {
    return Digit(c) || c == ' ';
}
bool HelperFuncs::IsCardDateChar(char32_t c) {
    return Digit(c) || c == '/';
}
bool HelperFuncs::IsPhoneNumberChar(char32_t c) {
    return Digit(c) || c == '+';
}
bool HelperFuncs::IsEnNameChar(char32_t c) {
    return Letter(c);
}
bool HelperFuncs::IsLetterNumberChar(char32_t c) {
    return Letter(c) || Digit(c);
}
bool HelperFuncs::IsLetterNameChar(char32_t c) {
    return Letter(c) || Digit(c) || c == ' ' || c == '_' || c == '.';
}
bool HelperFuncs::IsEmailChar(char32_t c) {
    return Letter(c) || Digit(c) || c == '.' || c == '@' || c == '_' || c == '-';
}
bool HelperFuncs::IsStateChar(char32_t c) {
    return Letter(c) || c == ' ';
}
// text is what c would be added to: a dot or a dollar sign is accepted only while text has none,
// wherever it would stand.
bool HelperFuncs::IsCashChar(const std::string& text, char32_t c) {
    if (Digit(c)) return true;
    if (c == '.') return text.find('.') == std::string::npos;
    if (c == '$') return text.find('$') == std::string::npos;
    return false;
}
bool HelperFuncs::IsCashCharNoMark(const std::string& text, char32_t c) {
    if (Digit(c)) return true;
    return c == '.' && text.find('.') == std::string::npos;
}

std::string HelperFuncs::GetFileStreamingAssetsPath(const std::string& filename) {
    std::string dir = hx::Engine::Current().config().contentDir;
    return "file:///" + dir + "/" + filename;
}

void HelperFuncs::ShowNotification(const std::string& text) {
    hx::Log::Info("ShowNotification = " + text);
}

namespace {
// The node's animator when it can play; otherwise the helper's warning is logged.
hx::Animator* UsableAnimator(hx::Transform* node, const char* helper) {
    // A null node counts as having no animator, so the helpers below can pass theirs on unchecked.
    hx::Animator* animator = node ? node->GetComponent<hx::Animator>() : nullptr;
    if (animator && animator->enabled()) return animator;
    hx::Log::Warning(std::string(helper) + " Animator Is Can Not Use");
    return nullptr;
}
}  // namespace

void HelperFuncs::PlayAnimatorAnimation(hx::Transform* node, const std::string& name) {
    if (auto* animator = UsableAnimator(node, "PlayAnimatorAnimation")) animator->Play(name, 0);
}

void HelperFuncs::PlayAnimatorByTigger(hx::Transform* node, const std::string& name) {
    if (auto* animator = UsableAnimator(node, "PlayAnimatorByTigger")) animator->SetTrigger(name);
}

float HelperFuncs::GetAnimationLength(hx::Transform* node, const std::string& name) {
    auto* animator = UsableAnimator(node, "GetAnimationLength");
    return animator ? animator->ClipLength(name) : 0;
}

bool HelperFuncs::CheckAnimatorPlayClipByName(hx::Transform* node, const std::string& name) {
    auto* animator = UsableAnimator(node, "CheckAnimatorPlayClipByName");
    if (!animator) return false;
    // No state plays without a controller: there is no clip to match then.
    const std::string& clip = animator->currentClipName();
    return !clip.empty() && clip == name;
}

}  // namespace hexpop
