#pragma once
// LocalizationItem: one entry of a string table, a key and its text. In the text each "~" stands for a line break.

#include <string>

namespace game {

struct LocalizationItem {
    std::string key;
    std::string value;
};

}  // namespace game
