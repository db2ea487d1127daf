#pragma once

namespace Engine {

// The size of the surface the game draws on, in pixels. The backend sets it when the window or
// canvas is created and whenever it is resized; cameras read their aspect from it. Until a backend
// says otherwise it is a phone held upright, so headless runs see the layout players see.
class Screen {
public:
    static constexpr int defaultWidth = 1080;
    static constexpr int defaultHeight = 1920;

    static int width() { return _width; }
    static int height() { return _height; }
    static float aspect() { return static_cast<float>(_width) / static_cast<float>(_height); }

    // Throws ArgumentError unless both sides are at least one pixel: a minimised window reports
    // zero, and the backend keeps the last real size instead.
    static void SetSize(int width, int height);
    static void Reset() { _width = defaultWidth, _height = defaultHeight; }

private:
    static inline int _width = defaultWidth;
    static inline int _height = defaultHeight;
};

}  // namespace Engine
