/*
 * Fills the gameplay settings and their popup text ranges from a record, writing into the object
 * the caller passes and checking the field sizes last.
 */
#include "game/system/GameplaySettings.h"

namespace hexpop {

void ReadRecord(const hx::RecordReader& r, PopupTextElement& out) {
    r.Field("MinValue", out.MinValue).Field("MaxValue", out.MaxValue);
    r.Field("popupTextTemplate", out.popupTextTemplate);
}

void ReadRecord(const hx::RecordReader& r, GameplaySettings& out) {
    r.Field("ballSpeed", out.ballSpeed).Field("ballWidth", out.ballWidth);
    r.Field("ballHeight", out.ballHeight).Field("cameraSize", out.cameraSize);
    r.Field("showScorePopup", out.showScorePopup);
    r.Field("ScoreMultiplierCurve", out.ScoreMultiplierCurve);
    r.Field("popupTextElements", out.popupTextElements);
    r.Field("warningTimeThreshold", out.warningTimeThreshold);
    r.Field("warningMovesThreshold", out.warningMovesThreshold);
    r.Field("bouncingCount", out.bouncingCount).Field("ballColors", out.ballColors);
    r.Field("holesScore", out.holesScore);
    // The size checks run only on a record that read without error, so they never replace an
    // earlier failure. Each check returns at once: with ballWidth 0 and cameraSize -1, only
    // ballWidth is reported.
    if (!r.Ok()) return;
    // The grid geometry divides by both.
    if (out.ballWidth <= 0) return r.Fail("ballWidth", "must be positive");
    if (out.ballHeight <= 0) return r.Fail("ballHeight", "must be positive");
    if (out.cameraSize <= 0) return r.Fail("cameraSize", "must be positive");
}

}  // namespace hexpop
