/*
 * Ties the type names used in recipes to the C++ classes that implement them, by handing the
 * template registry one entry for each UI type, so that a recipe can create them by name.
 */
#include "engine/ui/UiComponents.h"

#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiImage.h"

namespace hx {

void RegisterUiComponents(Templates& t) {
    // The rect is a transform, not a component, so it has its own registration call and passes a
    // factory that makes the object.
    t.RegisterTransform("RectTransform", [] { return std::make_unique<RectTransform>(); });
    t.RegisterComponent<Canvas>("Canvas");
    t.RegisterComponent<CanvasScaler>("CanvasScaler");
    t.RegisterComponent<CanvasGroup>("CanvasGroup");
    t.RegisterComponent<Graphic>("Graphic");
    // The recipe name differs from the class name here. The strings are what recipes refer to, so
    // renaming a class must leave its string alone.
    t.RegisterComponent<UiImage>("Image");
    t.RegisterComponent<Text>("Text");
    t.RegisterComponent<Button>("Button");
    t.RegisterComponent<InputField>("InputField");
    t.RegisterComponent<Toggle>("Toggle");
    t.RegisterComponent<ToggleGroup>("ToggleGroup");
    t.RegisterComponent<Slider>("Slider");
    t.RegisterComponent<ScrollRect>("ScrollRect");
    t.RegisterComponent<Mask>("Mask");
    t.RegisterComponent<RectMask2D>("RectMask2D");
    t.RegisterComponent<LayoutElement>("LayoutElement");
    t.RegisterComponent<GridLayoutGroup>("GridLayoutGroup");
    t.RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
    t.RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    t.RegisterComponent<ContentSizeFitter>("ContentSizeFitter");
}

}  // namespace hx
