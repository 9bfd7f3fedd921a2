/*
 * Reads a level's tutorial node through a RecordReader, which collects field errors so that one
 * check at the end decides between a setup and none.
 */
#include "game/ui/TutorialSetup.h"

#include "engine/core/Log.h"

namespace hexpop {

void ReadRecord(const hx::RecordReader& r, TutorialSetup& out) {
    r.Field("target", out.target)
        .Field("launchBall", out.launchBall)
        .Field("text", out.text)
        .Field("highlightTarget", out.highlightTarget);
}

std::optional<TutorialSetup> TutorialSetup::FromJson(const hx::Json& node,
                                                     const std::string& file) {
    hx::RecordReader reader(node, file, "tutorial");
    TutorialSetup setup;
    ReadRecord(reader, setup);
    // The Ok test comes first so that an earlier field error is reported, not replaced by the
    // missing target.
    if (reader.Ok() && setup.target.empty()) reader.Fail("tutorial.target", "is missing");
    if (!reader.Ok()) {
        hx::Log::Error(reader.Error());
        return std::nullopt;
    }
    return setup;
}

}  // namespace hexpop
