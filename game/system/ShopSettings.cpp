/*
 * Reads the shop's coin packages from a record; productID and coins are required, and a negative
 * coin count fails under the entry's own path while 0 passes.
 */
#include "game/system/ShopSettings.h"

namespace hexpop {

void ReadRecord(const hx::RecordReader& r, ShopItemEditor& out) {
    r.Required("productID", out.productID).Required("coins", out.coins);
    r.Field("price", out.price).Field("discountPercent", out.discountPercent);
    if (r.Ok() && out.coins < 0) r.Fail(r.where() + ".coins", "must not be negative");
}

void ReadRecord(const hx::RecordReader& r, ShopSettings& out) {
    r.Field("shopItems", out.shopItems);
}

}  // namespace hexpop
