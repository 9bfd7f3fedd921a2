#include "game/shooting/ColorBall.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Records.h"
#include "game/shooting/BallDestruction.h"
#include "game/system/GameplaySettings.h"

namespace hexpop {

ColorBall::ColorCounter& ColorBall::ColorCounter::Get() {
    return hx::Service<ColorCounter>();
}

void ColorBall::OnEnabled() {
    Ball::OnEnabled();
    auto settings =
        hx::Engine::Current().records().Load<GameplaySettings>("Settings/GameplaySettings");
    if (settings && color >= 0 && color < static_cast<int>(settings->ballColors.size()))
        colorForAim = settings->ballColors[static_cast<size_t>(color)];
}

void ColorBall::SetPosition(Vec2Int pos) {
    Ball::SetPosition(pos);
    if (auto& add = ColorCounter::Get().addColor) add(color);
}

void ColorBall::Fall() {
    Ball::Fall();
    if (auto& remove = ColorCounter::Get().removeColor) remove(color);
}

bool ColorBall::DestroyBall(const BallDestructionOptions& options) {
    // A falling ball left the count when it started to fall. Read the flag first: a ball that
    // a hole or the bottom border switched off goes back to its pool at once, flags cleared.
    const bool falling = HasFlag(EBallFlags::Falling);
    bool destroyed = ballDestruction->DestroyBall(options);
    if (destroyed && !falling)
        if (auto& remove = ColorCounter::Get().removeColor) remove(color);
    return destroyed;
}

void ColorBall::Configure(const hx::RecordReader& values) {
    Ball::Configure(values);
    values.Field("color", color).Field("sprite", sprite);
}

}  // namespace hexpop
