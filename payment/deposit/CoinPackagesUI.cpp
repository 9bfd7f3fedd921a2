/*
 * Asks the game server for the coin packages on sale and turns the answer into a column of
 * buttons, each handing its package to the deposit window. Opening the window starts a load, which
 * empties the list and ends either in new rows or in a message with the retry button. The loading
 * flag lets one request run at a time, even when the window is closed and opened again meanwhile.
 * Callbacks hold a Ref to the window and test it, because an answer can outlive the window.
 */
#include "payment/deposit/CoinPackagesUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/api/ChargeMallRequest.h"
#include "net/api/ChargeMallResponse.h"
#include "payment/deposit/DepositInfoUI.h"
#include "payment/deposit/DepositWidgets.h"
#include "payment/utils/HelperFuncs.h"

namespace hexpop {

namespace {
// Cash wins over diamonds when both are set, and the cast drops the fraction: 1200.9 reads "1200
// coins".
std::string CoinsOf(const Commodity& c) {
    const double coins = c.RewardCash() > 0 ? c.RewardCash() : c.RewardDiamond();
    return std::to_string(static_cast<long long>(coins)) + " coins";
}
}  // namespace

void CoinPackagesUI::OnInstanceInit() {
    hx::Transform& root = transform();
    if (hx::Transform* list = root.Find("No_Main/List"))
        list_ = dynamic_cast<hx::RectTransform*>(list);
    if (hx::Transform* status = root.Find("No_Main/Status"))
        statusText_ = status->gameObject().GetComponent<hx::Text>();
    hx::Ref<CoinPackagesUI> self(this);
    if (hx::Transform* retry = root.Find("No_Main/Retry")) {
        retry_ = retry->gameObject().GetComponent<hx::Button>();
        if (retry_)
            retry_->onClick.AddListener([self] {
                if (self) self->Load();
            });
    }
    if (hx::Transform* close = root.Find("No_Main/OnClose"))
        if (auto* b = close->gameObject().GetComponent<hx::Button>())
            b->onClick.AddListener([self] {
                if (self) self->Close();
            });
    gameObject().SetActive(false);
}

void CoinPackagesUI::DeclarePressFields(hx::PressFields& fields) {
    fields.Class("CoinPackagesUI").Field("packageButtons", packageButtons()).Field("retry", retry_);
}

void CoinPackagesUI::Show() {
    gameObject().SetActive(true);
    Load();
}

void CoinPackagesUI::Close() {
    gameObject().SetActive(false);
}

// The package is a reference into the tapped row's listener, so the rows must outlive this call;
// Close only hides them.
void CoinPackagesUI::Choose(const Commodity& commodity) {
    Close();
    if (auto* window = DepositInfoUI::Instance()) window->Show(commodity);
}

std::vector<hx::Button*> CoinPackagesUI::packageButtons() const {
    std::vector<hx::Button*> out;
    if (!list_) return out;
    for (hx::Transform* row : list_->children())
        if (auto* b = row->gameObject().GetComponent<hx::Button>()) out.push_back(b);
    return out;
}

void CoinPackagesUI::SetStatus(const std::string& text, bool retry) {
    status_ = text;
    if (statusText_) statusText_->SetText(text);
    if (retry_) retry_->gameObject().SetActive(retry);
}

void CoinPackagesUI::Load() {
    if (loading_) return;
    loading_ = true;
    // Old rows go before the request leaves, so a package from an earlier answer cannot be tapped
    // meanwhile.
    Fill({});
    SetStatus("Looking for coin packages...", false);
    hx::Ref<CoinPackagesUI> self(this);
    auto request = std::make_shared<ChargeMallRequest>([self](std::shared_ptr<Response> r) {
        if (!self) return;
        self->loading_ = false;
        // No answer, an error code and an empty package list all end in the same message with a
        // retry.
        const auto* mall = r && r->code == 0 ? r->As<ChargeMallResponse>() : nullptr;
        if (!mall || mall->data.list.empty()) {
            self->SetStatus("The coin shop cannot be reached right now.", true);
            return;
        }
        self->SetStatus("", false);
        self->Fill(mall->data.list);
    });
    request->waitName = "CoinPackagesUI";
    request->Post();
}

void CoinPackagesUI::Fill(std::vector<Commodity> list) {
    packages_.clear();
    if (!list_) return;
    // Walks a copy of the children, so the loop does not depend on a list that Destroy may change.
    for (hx::Transform* row : std::vector<hx::Transform*>(list_->children()))
        hx::GameObject::Destroy(&row->gameObject());
    std::stable_sort(list.begin(), list.end(), [](const Commodity& a, const Commodity& b) {
        return a.posision < b.posision;
    });
    // Cut after sorting, so the lowest positions stay: of positions 1 to 6, 1 to 4 remain. Equal
    // positions keep the server's order.
    if (list.size() > MaxPackages) list.resize(MaxPackages);
    packages_ = list;
    hx::Ref<CoinPackagesUI> self(this);
    for (size_t i = 0; i < list.size(); ++i) {
        const Commodity c = list[i];
        // Rows sit at -105, -315, -525 and -735. The step of 210 leaves 20 between rows 190 high,
        // and four steps fill the list's height of 840.
        const float y = -105 - 210.0f * static_cast<float>(i);
        hx::RectTransform* row = widgets::Node("Package_" + std::to_string(c.id), list_.Get(),
                                               {0.5f, 1}, {0, y}, {760, 190});
        hx::Button* button = widgets::CaptionButton(row, "button_yellow", "", 60);
        widgets::Image(widgets::Node("Icon", row, {0, 0.5f}, {90, 4}, {130, 130}), "coin", false);
        hx::Text* coins =
            widgets::Label(widgets::Node("Coins", row, {0, 0.5f}, {345, 6}, {330, 150}), CoinsOf(c),
                           56, hx::Color::White());
        coins->alignment = hx::ETextAnchor::MiddleLeft;
        hx::RectTransform* price = widgets::Node("Price", row, {1, 0.5f}, {-130, 4}, {220, 120});
        widgets::Image(price, "panel_dark");
        widgets::Label(widgets::Fill("Text", price), "$" + HelperFuncs::AutoDoubleCash(c.amount),
                       52, hx::Color::White());
        // The package is captured by value because the local list is gone when the tap comes.
        button->onClick.AddListener([self, c] {
            if (self) self->Choose(c);
        });
    }
}

}  // namespace hexpop
