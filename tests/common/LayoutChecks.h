#pragma once
// Checks of a screen laid out as a player sees it: no two interactive widgets on show overlap, and each lies inside
// the screen. Taps by path reach a widget whatever covers it, so only the computed rectangles show a layout a finger
// cannot use.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/services/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::test {

struct Widget {
    std::string path;
    Rect rect;
    SceneObject* object = nullptr;
};

/// Overlap with an area: widgets that only share an edge do not overlap.
inline bool Overlap(const Rect& a, const Rect& b) {
    constexpr float kSlack = 0.5f;
    return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width && a.y + kSlack < b.y + b.height &&
           b.y + kSlack < a.y + a.height;
}

/// Adds the widgets among `components` that a finger could use now: active and enabled, and interactable for a
/// selectable. Touch targets that are no selectable (a joystick, a hold button) are passed by their own type.
template <class T>
void AddUsable(std::vector<Widget>& widgets, const std::vector<T*>& components) {
    for (T* c : components) {
        if (!c->IsActiveAndEnabled()) continue;
        if constexpr (std::is_base_of_v<Selectable, T>) {
            if (!c->IsInteractable()) continue;
        }
        widgets.push_back({c->Object().Path(), RectTransform::Of(c->Object())->ScreenRect(), &c->Object()});
    }
}
inline std::vector<Widget> UsableWidgets(const std::vector<Selectable*>& selectables) {
    std::vector<Widget> widgets;
    AddUsable(widgets, selectables);
    return widgets;
}

/// No widget overlaps another or leaves the screen.
inline void ExpectApartAndOnScreen(const std::vector<Widget>& widgets) {
    const auto w = static_cast<float>(Screen::Width());
    const auto h = static_cast<float>(Screen::Height());
    for (size_t i = 0; i < widgets.size(); ++i) {
        const Rect& r = widgets[i].rect;
        EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= w + 0.5f && r.y + r.height <= h + 0.5f)
            << widgets[i].path << " is off the screen at (" << r.x << ", " << r.y << ") " << r.width << " x "
            << r.height;
        for (size_t j = i + 1; j < widgets.size(); ++j)
            EXPECT_FALSE(Overlap(r, widgets[j].rect)) << widgets[i].path << " overlaps " << widgets[j].path;
    }
}

/// Relative luminance of a colour (0 black, 1 white), on linear light.
inline float Luminance(const Color& c) {
    const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
/// How far apart two colours stand in brightness: 1 for equal ones, 21 for black on white.
inline float Contrast(const Color& a, const Color& b) {
    const float la = Luminance(a);
    const float lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

/// Each widget's label reads against the widget's own image (3:1, the usual floor for large text such as button
/// labels): a label as light as its button is lost on it.
inline void ExpectLabelsReadable(const std::vector<Widget>& widgets) {
    constexpr float kMinContrast = 3.0f;
    for (const Widget& widget : widgets) {
        const auto* image = widget.object->GetComponent<Image>();
        if (!image) continue;
        for (const Text* label : widget.object->GetComponentsInChildren<Text>()) {
            if (label->text.empty()) continue;
            EXPECT_GE(Contrast(label->color, image->color), kMinContrast)
                << widget.path << ": the label \"" << label->text << "\" does not stand out from its button";
        }
    }
}

/// The phone sizes a landscape layout must fit: the layout's own size, and a longer phone of the same height.
inline const std::vector<Vec2>& LandscapePhones() {
    static const std::vector<Vec2> sizes{{1920.0f, 1080.0f}, {2340.0f, 1080.0f}};
    return sizes;
}
inline std::string PhoneName(const ::testing::TestParamInfo<Vec2>& size) {
    return std::to_string(static_cast<int>(size.param.x)) + "x" + std::to_string(static_cast<int>(size.param.y));
}

}  // namespace engine::test
