/*
 * Counts hits on a cover and lets the base class remove it only when they are used up. The count
 * starts anew from the number of sprites on each enabling, and the sprite shown follows from it.
 */
#include "game/items/extra/Hardbreakable.h"

#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/shooting/Ball.h"
#include "game/shooting/BallPlaceholder.h"
#include "game/shooting/BallSound.h"
#include "game/shooting/PoolObject.h"

namespace hexpop {

void Hardbreakable::Configure(const hx::RecordReader& values) {
    Cover::Configure(values);
    values.Field("sprites", sprites);
}

void Hardbreakable::OnEnabled() {
    // With three sprites hp starts at 3 and shows sprites[2]; two hits lead to sprites[1] and
    // sprites[0], and the third brings hp to 0 and removes the cover. With no sprites the first
    // hit gives -1 and removes it at once.
    hp = static_cast<int>(sprites.size());
    ShowSprite();
    Cover::OnEnabled();
}

// The sprite of the hits left; a cover with no sprites (a one-hit cover) shows none.
void Hardbreakable::ShowSprite() {
    if (hp < 1 || hp > static_cast<int>(sprites.size())) return;
    if (auto* r = GetComponentInChildren<hx::SpriteRenderer>(true))
        r->SetSprite(sprites[static_cast<size_t>(hp - 1)]);
}

void Hardbreakable::SetBall(Ball* value) {
    Cover::SetBall(value);
    if (auto* placeholder = dynamic_cast<BallPlaceholder*>(value)) {
        RestoreParent();
        if (auto* r = placeholder->GetComponentInChildren<hx::SpriteRenderer>(true))
            r->SetColor({0, 0, 0, 0});
    }
}

bool Hardbreakable::DestroyItem(const BallDestructionOptions& options) {
    --hp;
    Ball* b = ball();
    if (hp >= 1 && !(b && b->HasFlag(EBallFlags::Falling))) {
        ShowSprite();
        if (!options.NoFX && !fxTemplate.empty())
            if (hx::GameObject* fx = PoolObject::GetPool(fxTemplate))
                fx->transform().SetPosition(transform().position());
        if (ballSoundable) ballSoundable->PlayExplosionSound(audioProperties.destroySound);
        // The base class is not reached on this path, which is why the effect and sound are played
        // here.
        return false;
    }
    return Cover::DestroyItem(options);
}

}  // namespace hexpop
