#pragma once

#include <map>
#include <optional>
#include <string>

#include "payment/utils/JsonHelper.h"

namespace hexpop {

// One purchasable package (the JSON key "posision" is spelled so by the server).
struct Commodity {
    int id = 0;
    int type = 0;
    double amount = 0;
    std::optional<std::map<std::string, double>> extra_items;
    int posision = 0;
    std::optional<int> first_buy;
    std::string productID;
    int extra_recommend = 0;

    bool IsFirstBuy() const { return first_buy && *first_buy > 0; }
    bool UseChannelRecommend() const { return extra_recommend > 0; }
    double RewardCash() const { return Extra("1"); }
    double RewardDiamond() const { return Extra("2"); }
    double StartTime() const { return Extra("start_time"); }
    int PackId() const { return TruncatedExtra("pack_id"); }
    int CardNum() const { return TruncatedExtra("card_number"); }

private:
    double Extra(const std::string& key) const;
    // Truncated to a 32-bit integer; a value outside that range gives the smallest one.
    int TruncatedExtra(const std::string& key) const;
};
HEXPOP_JSON_RECORD(Commodity, id, type, amount, extra_items, posision, first_buy, productID,
                   extra_recommend)

}  // namespace hexpop
