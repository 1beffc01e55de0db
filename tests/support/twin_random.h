#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/core/random.h"

namespace test {

// One integer draw of the game's generator, Range(min, max), and the value it is to give, or with
// `last` the lowest and highest value it may give.
struct Draw {
    int min;
    int max;
    int value;
    int last = value;
};

// A twin of the game's generator whose next draws are `draws`, in this order: the generator seeded with
// 1, run along its own sequence to the first place where they come up. Put in place of the game's
// generator, it sets a rule at an exact draw, such as the first one past a threshold, instead of sampling
// how often the rule fires.
inline eng::Random GeneratorGiving(std::initializer_list<Draw> draws) {
    eng::Random at(1);
    for (int place = 0; place < 50'000'000; ++place) {
        eng::Random twin = at;
        bool matches = true;
        for (const Draw& draw : draws) {
            const int drawn = twin.Range(draw.min, draw.max);
            if (drawn < draw.value || drawn > draw.last) {
                matches = false;
                break;
            }
        }
        if (matches) {
            return at;
        }
        at.NextU32();
    }
    ADD_FAILURE() << "the generator's first 50,000,000 places do not give the draws";
    return at;
}

}  // namespace test
