/*
 * Reads the recipe value that decides whether the mask's own graphic shows.
 */
#include "engine/ui/Mask.h"

#include "engine/core/RecordReader.h"

namespace hx {

void Mask::Configure(const RecordReader& values) {
    values.Field("showMaskGraphic", showMaskGraphic);
}

}  // namespace hx
