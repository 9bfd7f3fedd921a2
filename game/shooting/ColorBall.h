#pragma once

#include "game/shooting/Ball.h"

namespace hexpop {

// The ordinary coloured ball; its colour index joins groups and counts on the field.
class ColorBall : public Ball {
public:
    int color = 0;
    std::string sprite;
    hx::Color colorForAim = hx::Color::White();

    virtual int GetColor(ColorBall* /*neighborBall*/) { return color; }
    virtual bool CompareColor(int c) { return c == color; }
    // A ball that matches every colour and takes over the colour of a neighbour.
    virtual bool IsMulticolor() const { return false; }

    hx::Color GetColorForAim() override { return colorForAim; }
    void SetPosition(Vec2Int pos) override;
    void Fall() override;
    bool DestroyBall(const BallDestructionOptions& options = {}) override;

    void Configure(const hx::RecordReader& values) override;

    // Where the field's colour count lives (the colour manager); unset, nothing is counted.
    struct ColorCounter {
        std::function<void(int)> addColor;
        std::function<void(int)> removeColor;
        static ColorCounter& Get();
    };

protected:
    void OnEnabled() override;
};

}  // namespace hexpop
