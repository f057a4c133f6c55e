#pragma once
// StageSize: the stage the game is laid out on, 1334 x 750 pixels, whatever the screen.
namespace engine {

constexpr int kStageWidth = 1334;
constexpr int kStageHeight = 750;

}  // namespace engine
