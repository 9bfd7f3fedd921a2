/*
 * Holds the coin packages offered by the shop, filled from one settings record by the readers
 * declared at the end.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/RecordReader.h"

namespace hexpop {

// A coin package of the shop.
struct ShopItemEditor {
    std::string productID;
    // Required in the record; 0 is accepted, a negative count is not.
    int coins = 0;
    double price = 0;
    int discountPercent = 0;
};

// "Settings/ShopSettings".
struct ShopSettings {
    static constexpr const char* kPath = "Settings/ShopSettings";
    std::vector<ShopItemEditor> shopItems;
};

void ReadRecord(const hx::RecordReader& r, ShopItemEditor& out);
void ReadRecord(const hx::RecordReader& r, ShopSettings& out);

}  // namespace hexpop
