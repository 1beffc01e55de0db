#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "engine/core/random.h"

namespace test {

// One integer draw of the game's generator, Range(min, max), and the value it is to give.
struct Draw {
    int min;
    int max;
    int value;
};

// The first seed whose generator gives `draws` in this order, found with a twin of the game's generator.
// Seeding the game's generator with it puts a rule at an exact draw, such as the first draw past a
// threshold, instead of sampling how often the rule fires.
inline uint64_t SeedGiving(std::initializer_list<Draw> draws) {
    for (uint64_t seed = 1; seed < 10'000'000; ++seed) {
        eng::Random twin(seed);
        bool matches = true;
        for (const Draw& draw : draws) {
            if (twin.Range(draw.min, draw.max) != draw.value) {
                matches = false;
                break;
            }
        }
        if (matches) {
            return seed;
        }
    }
    ADD_FAILURE() << "no seed below 10,000,000 gives the draws";
    return 0;
}

}  // namespace test
