// The raw input that controls take: the mouse's buttons, the shift keys and buttons held, and the
// navigation keys by their virtual key codes.
#pragma once

enum TMouseButton { mbLeft, mbRight, mbMiddle };

using TShiftState = unsigned;
constexpr TShiftState ssShift = 1 << 0;
constexpr TShiftState ssAlt = 1 << 1;
constexpr TShiftState ssCtrl = 1 << 2;
constexpr TShiftState ssLeft = 1 << 3;
constexpr TShiftState ssRight = 1 << 4;
constexpr TShiftState ssMiddle = 1 << 5;
constexpr TShiftState ssDouble = 1 << 6;

using Word = unsigned short;

// The codes the original platform gives these keys; any other key is 0 here.
constexpr Word vkPrior = 0x21;
constexpr Word vkNext = 0x22;
constexpr Word vkEnd = 0x23;
constexpr Word vkHome = 0x24;
constexpr Word vkLeft = 0x25;
constexpr Word vkUp = 0x26;
constexpr Word vkRight = 0x27;
constexpr Word vkDown = 0x28;
