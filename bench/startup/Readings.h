#pragma once

#include <algorithm>
#include <vector>

/** A series of readings of one side of a comparison: its median, lowest and highest. */
template <typename T>
struct Readings
{
    explicit Readings (std::vector<T> values)
    {
        std::sort (values.begin(), values.end());
        median = values[values.size() / 2];
        lowest = values.front();
        highest = values.back();
    }

    T median, lowest, highest;
};
