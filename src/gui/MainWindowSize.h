#pragma once

/** The launcher window's fixed size in logical pixels: the framework's 1-pixel frame around
    the kit's title bar and the content below it. */
namespace MainWindowSize
{
/** The framework's frame around a window that cannot be resized. */
constexpr int frame = 1;
constexpr int titleBarHeight = 18;
constexpr int contentWidth = 506;
constexpr int contentHeight = 348;

constexpr int width = contentWidth + 2 * frame;
constexpr int height = titleBarHeight + contentHeight + 2 * frame;
} // namespace MainWindowSize
