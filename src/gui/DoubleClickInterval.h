#pragma once

/** The desktop's double-click interval: clicks closer together than this are one gesture. */
class DoubleClickInterval
{
public:
    /** The desktop's setting in milliseconds, or the framework's default when it states none. */
    static int milliseconds();

private:
    DoubleClickInterval() = delete;
};
