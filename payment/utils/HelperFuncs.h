#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hx {
class Transform;
}

namespace hexpop {

// The small shared helpers of the network and payment layer. Texts produced here reach the
// player (prices, timers) and the servers (ids, encodings), so their formats are exact.
class HelperFuncs {
public:
    static constexpr const char* DistinctIdTable = "0123456789abcdefghijklmnopqrstuvwxyz";
    static constexpr int hour_sec = 3600;
    static constexpr int day_sec = 86400;
    static constexpr float IsFloatEqualsDifference = 0.01f;
    static constexpr float PI2 = 6.2831853f;

    // Money texts.
    static std::string AutoDoubleCash(double cash);
    static double DoubleCashUp(double cash);
    static std::string AutoDoubleCash(double cash, double minerror);
    static std::string AutoDoubleCashEx(double cash);
    static std::string AutoDoubleCash45(double cash);
    static std::string CurrencyToStringStart0(int type, double value);
    static std::string CurrencyToStringStart1(int type, double value);
    static std::string NumberToDotNumber(int64_t number);

    // Time texts.
    static std::string SecondsToTimeString(float sec);
    static std::string TimeSpanToIn24Hour(float ltime);
    static std::string TimeSpanToDate(float ltime);
    static std::string TimeSpanToFullDate(float ltime);
    static int64_t GetDayBySeconds(int64_t seconds) { return seconds / day_sec; }
    static int64_t GetDayInterval(int64_t s1, int64_t s2);
    static bool IsSameDay(int64_t s1, int64_t s2) { return GetDayInterval(s1, s2) == 0; }

    // Identifiers.
    static int GetUserId() { return 15000; }
    static std::string GetTimeStamp();
    static std::string GenerateOrderId(int userId);
    static std::string CreateRandomIds(int count);

    // Encodings. The Base64 readers throw std::invalid_argument on text that is not Base64.
    static std::string StringToBase64String(const std::string& text);
    static std::string Base64StringToString(const std::string& text);
    static std::vector<int> Base64StringToInt32s(const std::string& text);
    static std::string ZipCompress(const std::string& text);
    static std::string ZipDecompress(const std::string& text);

    // Validation.
    static bool IsEmailString(const std::string& email);
    static bool IsChineseLetter(char32_t code);
    static bool IsNumberChar(char32_t c);
    static bool IsCardNumberChar(char32_t c);
    static bool IsCardDateChar(char32_t c);
    static bool IsCreditDateChar(char32_t c) { return IsCardDateChar(c); }
    static bool IsPhoneNumberChar(char32_t c);
    static bool IsEnNameChar(char32_t c);
    static bool IsCountryCodeChar(char32_t c) { return IsEnNameChar(c); }
    static bool IsLetterNumberChar(char32_t c);
    static bool IsAccountChar(char32_t c) { return IsLetterNumberChar(c); }
    static bool IsLetterNameChar(char32_t c);
    static bool IsEmailChar(char32_t c);
    static bool IsStateChar(char32_t c);
    static bool IsCityChar(char32_t c) { return IsStateChar(c); }
    static bool IsCashChar(const std::string& text, char32_t c);
    static bool IsCashCharNoMark(const std::string& text, char32_t c);

    // Paths and platform.
    static std::string GetFileStreamingAssetsPath(const std::string& filename);
    static std::string FixLocalPhotoPath(const std::string& path) { return path; }
    static void ShowNotification(const std::string& text);
    static void CopyToClipboard(const std::string&) {}

    // Animator helpers. Without an enabled animator on the node they log "<name> Animator Is
    // Can Not Use" as a warning and do nothing (0 or false).
    // Plays the named state from its start.
    static void PlayAnimatorAnimation(hx::Transform* node, const std::string& name);
    static void PlayAnimatorByTigger(hx::Transform* node, const std::string& name);
    // Seconds of the first clip of the controller with exactly this name; 0 when none.
    static float GetAnimationLength(hx::Transform* node, const std::string& name);
    // Whether the clip playing now has this name.
    static bool CheckAnimatorPlayClipByName(hx::Transform* node, const std::string& name);
};

// The default text of a number as the device writes it ("9.99", "10", "-0.5"): shortest
// round trip, "." as the separator whatever the language.
std::string NumberText(double value);

}  // namespace hexpop
