#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "engine/ui/Text.h"
#include "game/play/TargetContainerUI.h"
#include "game/play/TargetObjectController.h"
#include "game/play/TargetObjectUI.h"
#include "game/shooting/Attachable.h"
#include "game/shooting/Cover.h"
#include "game/shooting/LabelItem.h"

namespace {

using play_test::PlayTest;

using TargetsTest = PlayTest;

// One destroyed red ball counts for every target whose kind is the red ball, once each.
TEST_F(TargetsTest, AnItemOfAKindSharedByTwoTargetsCountsForBoth) {
    auto level = MakeLevel(4, {{"Ball 0", "Ball 0", "Ball 2"}});
    level->holes = false;
    level->targets = {{Kind("RedBalls", "Ball 0"), 2},
                      {Kind("MoreRed", "Ball 0"), 1},
                      {Kind("BlueBalls", "Ball 2"), 1}};
    Start(level);
    auto& c = targets->_targetObjectControllers;
    ASSERT_EQ(c.size(), 3u);
    hexpop::Ball* red = At(*hexpop::LevelGridManager::Current(), 0, 0);
    Collect(red);
    EXPECT_EQ(c[0]->model.count, 1);
    EXPECT_EQ(c[1]->model.count, 0);
    EXPECT_EQ(c[2]->model.count, 1);
    EXPECT_FALSE(red->gameObject().activeSelf());
    // A target already done takes no more; counts never go below zero.
    Collect(At(*hexpop::LevelGridManager::Current(), 1, 0));
    EXPECT_EQ(c[0]->model.count, 0);
    EXPECT_EQ(c[1]->model.count, 0);
    EXPECT_EQ(targets->GetTargetCount("RedBalls"), 0);
    EXPECT_EQ(targets->GetTargetCount("Nobody"), 0);
    EXPECT_FALSE(targets->IsTargetsDone());
}

// A target counted from the field counts each grid ball once, whether the ball, its cover,
// its hidden item or its label is of the kind; the level record's count is ignored.
TEST_F(TargetsTest, CountFromFieldCountsEachGridBallOnce) {
    auto level = MakeLevel(4, {{"Ball 2", "Ball 1", "Ball 2"}, {"Ball 1", "Ball 1", "Ball 1", ""}});
    level->holes = false;
    level->targets = {{Kind("Blue", "Ball 2", true), 99}};
    hexpop::LevelLoader::instance().LoadLevel(std::shared_ptr<const hexpop::Level>(level));
    auto& grid = NewGrid(level);
    grid.GenerateLevel();
    auto attach = [&]<class Kind>(hexpop::Ball* ball, hx::Ref<Kind> hexpop::Ball::*slot) {
        auto* go = hx::GameObject::Create("Ball 2", &ball->transform());
        ball->*slot = go->AddComponent<Kind>();
    };
    attach(At(grid, 0, 0), &hexpop::Ball::label);   // a blue ball with a blue label: once
    attach(At(grid, 1, 0), &hexpop::Ball::cover);   // a red ball under a blue cover
    attach(At(grid, 0, 1), &hexpop::Ball::hidden);  // a blue hidden item
    attach(At(grid, 1, 1), &hexpop::Ball::label);
    hexpop::TargetObjectModel model(level->targets[0], 99,
                                    hexpop::Targetable::TargetIndexOf("Ball 2"), manager);
    EXPECT_EQ(model.count, 5);
    EXPECT_EQ(model.CountFromField(), 5);
    model.count = 0;
    model.OnCount();
    EXPECT_EQ(model.count, 0);
}

// Targets that ask for nothing get no display element; every other target is paired with
// the element made for it, whatever number of element-less targets came before.
TEST_F(TargetsTest, EachTargetShowsItsCountOnItsOwnElement) {
    engine->templates().RegisterBuilder("UI/TargetObject", [](hx::GameObject& root) {
        hx::GameObject::Create("Count", &root.transform())->AddComponent<hx::Text>();
        root.AddComponent<hexpop::TargetObjectUI>();
    });
    auto* row = hx::GameObject::Create("Targets")->AddComponent<hexpop::TargetContainerUI>();
    ui->targetContainerUI = row;
    auto level = RedLevel(9, 4);
    level->targets = {{Kind("Nothing", "Ball 1"), 0},
                      {Kind("Red", "Ball 0"), 4},
                      {Kind("FieldBlue", "Ball 2", true), 0},
                      {Kind("NothingEither", "Ball 1"), 0},
                      {Kind("Yellow", "Ball 1"), 2}};
    Start(level);
    auto& c = targets->_targetObjectControllers;
    ASSERT_EQ(c.size(), 5u);
    ASSERT_EQ(row->transform().childCount(), 3);
    auto shown = [](const hexpop::TargetObjectController& t) -> std::string {
        hexpop::TargetObjectUI* view = t.GetView();
        return view && view->countUI ? view->countUI->text() : "no element";
    };
    struct Want {
        const char* name;
        std::string shown;
    } want[] = {{"Nothing", "no element"},
                {"Red", "4"},
                {"FieldBlue", "3"},  // the blue balls on the field
                {"NothingEither", "no element"},
                {"Yellow", "2"}};
    for (size_t i = 0; i < c.size(); ++i) {
        SCOPED_TRACE(want[i].name);
        EXPECT_EQ(shown(*c[i]), want[i].shown);
    }
    auto element = [row](int i) {
        return row->transform().GetChild(i)->gameObject().GetComponent<hexpop::TargetObjectUI>();
    };
    EXPECT_EQ(c[1]->GetView(), element(0));
    EXPECT_EQ(c[2]->GetView(), element(1));
    EXPECT_EQ(c[4]->GetView(), element(2));
    // A collected red ball counts down on the red element only.
    Collect(At(*hexpop::LevelGridManager::Current(), 0, 0));
    EXPECT_EQ(shown(*c[1]), "3");
    EXPECT_EQ(shown(*c[2]), "3");
    EXPECT_EQ(shown(*c[4]), "2");
}

}  // namespace
