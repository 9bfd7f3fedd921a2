/*
 * Plays the consent question on a simulated game and checks when it appears, what each answer
 * stores and what leaves it unanswered. Adding the popup manager component starts the wait,
 * stepping the engine moves time on, and the open question is then looked up in the menu manager.
 * The stored answer is read back from the preferences of the engine in use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "game/popup/MenuManager.h"
#include "game/system/StoredKeys.h"
#include "game/ui/GDPR.h"
#include "game/ui/GDPRPopupManager.h"
#include "tests/app/SimTestSupport.h"

namespace {

using hexpop::GDPR;
using hexpop::MenuManager;
namespace StoredKeys = hexpop::StoredKeys;

class Consent : public ::testing::Test {
protected:
    void SetUp() override {
        engine = simtest::StartGame();
        engine->Step(1);
    }
    void AskAgain() { hx::GameObject::Create("Consent")->AddComponent<hexpop::GDPRPopupManager>(); }
    GDPR* Open() { return MenuManager::instance()->GetPopupOpened<GDPR>().As(); }
    void Seconds(float s) { engine->Step(static_cast<int>(s * 60)); }
    // The default of -1 means no answer is stored, distinct from 0 for accept and 1 for refuse.
    int Npa() { return engine->prefs().GetInt(StoredKeys::Npa, -1); }

    std::unique_ptr<hx::Engine> engine;
};

TEST_F(Consent, AskedTwoSecondsAfterStartAnsweredOnceAndNotAskedAgain) {
    struct Case {
        const char* answer;
        int npa;
    };
    for (Case c : {Case{"accept", 0}, Case{"refuse", 1}}) {
        SCOPED_TRACE(c.answer);
        // SetUp has already run once for the fixture. Assigning a new engine would destroy the old
        // one only after the new game was built, so the old one goes first.
        engine.reset();
        SetUp();
        AskAgain();
        Seconds(1.8f);
        EXPECT_EQ(Open(), nullptr) << "asked too early";
        // 1.8 and 0.5 make 2.3 seconds, so the two checks lie on either side of the two second
        // mark.
        Seconds(0.5f);
        GDPR* question = Open();
        ASSERT_NE(question, nullptr);
        Seconds(1);  // shown
        hx::Button* button = std::string(c.answer) == "accept" ? question->acceptButton.Get()
                                                               : question->cancelButton.Get();
        ASSERT_NE(button, nullptr);
        button->Click();
        Seconds(1.5f);
        EXPECT_EQ(Npa(), c.npa);
        EXPECT_EQ(Open(), nullptr) << "the answer closes the question";

        AskAgain();
        Seconds(3);
        EXPECT_EQ(Open(), nullptr) << "answered once per install";
    }
}

TEST_F(Consent, ThePrivacyPolicyOpensInTheBrowserAndTheQuestionStaysOpen) {
    AskAgain();
    Seconds(3);
    GDPR* question = Open();
    ASSERT_NE(question, nullptr);
    question->privacyPolicyButton->Click();
    Seconds(1);
    const auto& urls = hx::Platform::Current().openedUrls;
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], "https://hexpop.example/privacy");
    EXPECT_EQ(Open(), question);
    EXPECT_EQ(Npa(), -1);
    // The back key does not answer it either.
    MenuManager::instance()->BackKey();
    Seconds(1);
    EXPECT_EQ(Open(), question);
    EXPECT_EQ(Npa(), -1);
}

}  // namespace
