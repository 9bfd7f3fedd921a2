/*
 * Matches a picture's material and sprite to its day's status.
 */
#include "game/ui/DayToggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiImage.h"

namespace hexpop {

void DayToggle::Awake() {
    if (!imageComponent) imageComponent = GetComponent<hx::UiImage>();
}

void DayToggle::SetStatus(EDailyStatus status) {
    // A status may arrive before Awake has found the image.
    if (!imageComponent) Awake();
    hx::UiImage* image = imageComponent.Get();
    if (!image) return;
    image->material = status == EDailyStatus::locked ? grayscaleMaterial : defaultMaterial;
    // Locked shares the passed sprite; an empty name keeps the picture's own.
    const std::string& sprite = status == EDailyStatus::current ? current : passed;
    if (!sprite.empty()) image->SetSprite(sprite);
}

}  // namespace hexpop
