/*
 * Reads the advertisement settings from records, from the profile list down to the popup triggers,
 * with one overload per nested type. The strings are the record's keys and must stay in step with
 * the data.
 */
#include "game/system/AdsSettings.h"

namespace hexpop {

void ReadRecord(const hx::RecordReader& r, PopupEventAdsSetting& out) {
    r.Field("popup", out.popup).Field("showOnOpen", out.showOnOpen);
    r.Field("showOnClose", out.showOnClose);
}

void ReadRecord(const hx::RecordReader& r, AdElement& out) {
    r.Field("placementId", out.placementId).Field("adReference", out.adReference);
    r.Field("popup", out.popup);
}

void ReadRecord(const hx::RecordReader& r, AdSetting& out) {
    r.Field("name", out.name).Field("enable", out.enable).Field("testInEditor", out.testInEditor);
    // Despite its plural name, platforms holds a single EPlatforms value.
    r.Field("platforms", out.platforms).Field("appId", out.appId);
    r.Field("adsHandler", out.adsHandler).Field("adElements", out.adElements);
}

void ReadRecord(const hx::RecordReader& r, AdsSettings& out) {
    r.Field("adProfiles", out.adProfiles);
}

}  // namespace hexpop
