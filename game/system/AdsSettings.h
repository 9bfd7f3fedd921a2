#pragma once

#include <string>
#include <vector>

#include "engine/core/RecordReader.h"

namespace hexpop {

enum class EPlatforms { Android = 0, IOS = 1, Windows = 2, WebGL = 3 };

// The popup whose opening or closing shows an advertisement (by popup type name).
struct PopupEventAdsSetting {
    std::string popup;
    bool showOnOpen = false;
    bool showOnClose = false;
};

// A placement. `adReference` names an AdReference record; placements match it by name.
struct AdElement {
    std::string placementId;
    std::string adReference;
    PopupEventAdsSetting popup;
};

struct AdSetting {
    std::string name;
    bool enable = true;
    bool testInEditor = false;
    EPlatforms platforms = EPlatforms::Android;
    std::string appId;
    std::string adsHandler;  // name of the advertising network handler
    std::vector<AdElement> adElements;
};

// "Settings/AdsSettings".
struct AdsSettings {
    static constexpr const char* kPath = "Settings/AdsSettings";
    std::vector<AdSetting> adProfiles;
};

void ReadRecord(const hx::RecordReader& r, PopupEventAdsSetting& out);
void ReadRecord(const hx::RecordReader& r, AdElement& out);
void ReadRecord(const hx::RecordReader& r, AdSetting& out);
void ReadRecord(const hx::RecordReader& r, AdsSettings& out);

}  // namespace hexpop

HX_ENUM_NAMES(hexpop::EPlatforms, {hexpop::EPlatforms::Android, "Android"},
              {hexpop::EPlatforms::IOS, "IOS"}, {hexpop::EPlatforms::Windows, "Windows"},
              {hexpop::EPlatforms::WebGL, "WebGL"});
