#pragma once

#include "engine/core/Colored.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace hx {

// DOTween's shortcuts as free functions: hx::DOMove(transform(), {0, 2, 0}, 0.5f).
// Each targets what it drives (the transform, the coloured component), so KillTweensOf /
// DOKill on that target stops it, and it ends quietly when its target is destroyed.

// How a rotation reaches its end angle: the shorter way round, or exactly the angle given
// (a turn to 1000° spins almost three times).
enum class ERotateMode { Fast, FastBeyond360 };

Tween DOMove(Transform& target, Vec3 end, float duration);  // world position
Tween DOMoveX(Transform& target, float end, float duration);
Tween DOMoveY(Transform& target, float end, float duration);
Tween DOLocalMove(Transform& target, Vec3 end, float duration);
Tween DOLocalMoveX(Transform& target, float end, float duration);
Tween DOLocalMoveY(Transform& target, float end, float duration);

Tween DOScale(Transform& target, float end, float duration);  // local scale, uniform
Tween DOScale(Transform& target, Vec3 end, float duration);
Tween DOScaleX(Transform& target, float end, float duration);
Tween DOScaleY(Transform& target, float end, float duration);

// Rotation about z in degrees (world or local); DORotateBy turns by an amount.
Tween DORotate(Transform& target, float endDegrees, float duration,
               ERotateMode mode = ERotateMode::Fast);
Tween DOLocalRotate(Transform& target, float endDegrees, float duration,
                    ERotateMode mode = ERotateMode::Fast);
Tween DORotateBy(Transform& target, float byDegrees, float duration);
Tween DOLocalRotateBy(Transform& target, float byDegrees, float duration);

// Punches: an elastic oscillation from the current value by punch that settles back on it.
// vibrato: swings per second; elasticity 0..1: how far each swing passes the start.
Tween DOPunchScale(Transform& target, Vec3 punch, float duration, int vibrato = 10,
                   float elasticity = 1);
Tween DOPunchPosition(Transform& target, Vec3 punch, float duration, int vibrato = 10,
                      float elasticity = 1);  // local position
Tween DOPunchRotation(Transform& target, float punchDegrees, float duration, int vibrato = 10,
                      float elasticity = 1);  // local rotation

// Alpha and colour of sprites, images, texts, canvas groups.
Tween DOFade(IColored& target, float endAlpha, float duration);
Tween DOColor(IColored& target, Color end, float duration);

// DOTween's DOKill: kills the tweens that target target. Returns how many.
int DOKill(const Transform& target, bool complete = false);
int DOKill(const IColored& target, bool complete = false);

}  // namespace hx

HX_ENUM_NAMES(hx::ERotateMode, {hx::ERotateMode::Fast, "Fast"},
              {hx::ERotateMode::FastBeyond360, "FastBeyond360"});
