// A mutator for scene files: most mutations edit one value of the parsed document (an extreme number, a
// removed or copied entry, a scene key added, a value wrapped deep in arrays) and write it back, so that
// mutants stay JSON and reach the loaders; the rest are libFuzzer's own byte mutations.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/random.h"
#include "engine/io/json_text.h"

// Provided by libFuzzer, so this header links only into a fuzz target. It changes the bytes in
// place and returns their new size, at most maxSize.
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace fuzz {

// Keys that the loaders read; added to objects with a value of any kind.
inline const std::vector<std::string>& SceneKeys() {
    static const std::vector<std::string> keys = {"scale",
                                                  "position",
                                                  "rotation",
                                                  "template",
                                                  "children",
                                                  "components",
                                                  "mass",
                                                  "size",
                                                  "radius",
                                                  "offset",
                                                  "points",
                                                  "surface",
                                                  "density",
                                                  "gravityScale",
                                                  "linearDrag",
                                                  "preload",
                                                  "fCreateMapObjX",
                                                  "fCreateBGL2X",
                                                  "fCreateBGL3X",
                                                  "fDelOldMapObjDistance",
                                                  "nChangeMapObjCreateNum",
                                                  "nShootSharkNum",
                                                  "nCameraSharkNum",
                                                  "fShootSharkTime",
                                                  "fTorque",
                                                  "fMaxRotate",
                                                  "fInLandRotateSpeed",
                                                  "maxParticles",
                                                  "count",
                                                  "time",
                                                  "fontSize",
                                                  "include",
                                                  "transCreatePos",
                                                  "objMapObj",
                                                  "enabled",
                                                  "active"};
    return keys;
}

inline nlohmann::json ExtremeValue(eng::Random& random) {
    // Range leaves out its upper bound, as its use for indices below relies on, so 0 to 13 come up
    // equally often and null is the result for 13 alone.
    switch (random.Range(0, 14)) {
        case 0:
            return 0;
        case 1:
            return -1;
        case 2:
            // Still fits a float, whose largest value is about 3.4e38, but multiplying it by 4 or
            // squaring it overflows.
            return 1e38;
        case 3:
            return -1e38;
        case 4:
            return 2147483647;
        case 5:
            // Written as a subtraction because 2147483648 does not fit an int, so negating that
            // literal would give a wider type.
            return -2147483647 - 1;
        case 6:
            // Below the smallest normal float, so a float can hold it only as a subnormal.
            return 1e-38;
        case 7:
            return 0.5;
        case 8:
            return nlohmann::json::array({0, 0, 0});
        case 9:
            return nlohmann::json::array({1e38, 1e38});
        case 10:
            return nlohmann::json::object();
        case 11:
            return nlohmann::json::array();
        case 12:
            return "x";
        default:
            return nullptr;
    }
}

// Every value of the document with its parent (nullptr for the root), gathered without recursion.
struct Slot {
    // Both pointers lead into the document itself and hold only until an edit moves or removes the
    // values they name.
    nlohmann::json* value;
    nlohmann::json* parent;
};

// The vector is the result and the work queue at once: children are appended while the loop
// advances, level by level. A document {"a": [1, 2]} gives four slots: the root, the array, 1 and
// 2.
inline std::vector<Slot> Slots(nlohmann::json& root) {
    std::vector<Slot> slots{{&root, nullptr}};
    for (size_t i = 0; i < slots.size(); ++i) {
        // Refers to the document and not to the slot, so it stays valid when push_back below
        // reallocates the vector.
        nlohmann::json& value = *slots[i].value;
        if (value.is_structured()) {
            for (auto& child : value) {
                slots.push_back({&child, &value});
            }
        }
    }
    return slots;
}

inline void MutateDocument(nlohmann::json& root, eng::Random& random) {
    std::vector<Slot> slots = Slots(root);
    // The root is in the list, so there is at least one slot to pick from, even for a document
    // that is a single number.
    const Slot slot = slots[static_cast<size_t>(random.Range(0, static_cast<int>(slots.size())))];
    // Two of the six outcomes put in an extreme value; removing, copying, adding a key and
    // wrapping get one each.
    switch (random.Range(0, 6)) {
        case 0:
        case 1:
            *slot.value = ExtremeValue(random);
            break;
        case 2:  // remove the entry
            // The root has no parent, so picking it here leaves the document unchanged.
            if (slot.parent && slot.parent->is_object()) {
                for (auto it = slot.parent->begin(); it != slot.parent->end(); ++it) {
                    // Objects are erased by key, and the slot holds only an address, so the entry
                    // is searched for by address. The loop must end after the erase, which
                    // invalidates the iterator.
                    if (&*it == slot.value) {
                        slot.parent->erase(it.key());
                        break;
                    }
                }
            } else if (slot.parent && slot.parent->is_array()) {
                // Array elements lie next to each other in memory, so the distance from the first
                // is the index: 2 for the third element.
                const size_t index = static_cast<size_t>(slot.value - &(*slot.parent)[0]);
                slot.parent->erase(index);
            }
            break;
        // Assignment takes its argument by value, so the source is copied whole before the target
        // changes. It may therefore contain the target, lie inside it or be the same value.
        case 3:  // another value of the document copied over this one
            *slot.value = *slots[static_cast<size_t>(random.Range(0, static_cast<int>(slots.size())))].value;
            break;
        case 4:  // a scene key added to an object
            // Other kinds of value are left as they are. A key that the object already has gets
            // its value overwritten.
            if (slot.value->is_object()) {
                const auto& keys = SceneKeys();
                (*slot.value)[keys[static_cast<size_t>(random.Range(0, static_cast<int>(keys.size())))]] =
                    ExtremeValue(random);
            }
            break;
        default: {  // wrapped deep in arrays, around the nesting limit
            // From 8 levels under the limit to 7 over it. These come on top of the nesting around
            // and inside the value, so the total depth can be greater.
            const int levels = random.Range(eng::kMaxJsonNesting - 8, eng::kMaxJsonNesting + 8);
            nlohmann::json wrapped = std::move(*slot.value);
            for (int i = 0; i < levels; ++i) {
                // Each level moves the previous one in, so the value is not copied again at every
                // step.
                wrapped = nlohmann::json::array({std::move(wrapped)});
            }
            *slot.value = std::move(wrapped);
        }
    }
}

// Returns the size of the mutant, which replaces the input in data. About one call in four goes
// straight to byte mutation, as does text that does not parse, since there is no document to edit.
inline size_t MutateScene(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    eng::Random random(seed);
    std::string error;
    auto document = random.Range(0, 4) == 0
                        ? std::nullopt
                        : eng::ParseJsonText(std::string_view(reinterpret_cast<const char*>(data), size),
                                             "mutant", error);
    if (!document) {
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    const int edits = random.Range(1, 4);
    // One to three edits, each gathering its slots afresh, because the edit before may have
    // destroyed values that older slots point to.
    for (int i = 0; i < edits; ++i) {
        MutateDocument(*document, random);
    }
    const std::string text = document->dump();
    // The buffer has not been written yet, so the fallback mutates the original input and not a
    // cut-off document.
    if (text.size() > maxSize) {
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    std::memcpy(data, text.data(), text.size());
    return text.size();
}

}  // namespace fuzz
