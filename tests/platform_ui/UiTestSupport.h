/*
 * Gives interface tests a fixture that clears process-wide toolkit state around each test, and a
 * drawing target that notes calls in vectors instead of painting. Tests derive from the fixture
 * and move time by hand through the main run loop. The recorder can stand wherever a graphics
 * context is wanted, and its vectors are read afterwards.
 */
#pragma once
// A fresh toolkit state per test: the run loop emptied, animations finished,
// windows and application state reset.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Responder.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"
#include "tests/support/TestSupport.h"

namespace uitest {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::AnimationClock::finishAll();
        // The focus is held statically, so a responder left focused by an earlier test would still
        // hold it here; null means nobody does.
        if (auto* r = platform::Responder::currentFirstResponder()) r->resignFirstResponder();
        platform::Keyboard::reset();
        kqtest::resetState();
        platform::Application::shared().reset();
        // A static switch that tear-down does not restore: a test that turned animations off
        // relies on this line to spare the next one.
        platform::View::setAnimationsEnabled(true);
    }
    void TearDown() override {
        platform::AnimationClock::finishAll();
        platform::Application::shared().reset();
        kqtest::resetState();
    }
    static void advance(double seconds) { platform::RunLoop::main().advance(seconds); }
};

// Records what is drawn: the filled rectangles with their colours, the
// texts laid out and the rectangles drawing was cut to.
class Recorder : public platform::GraphicsContext {
public:
    std::vector<std::pair<platform::Rect, platform::Color>> fills;
    std::vector<std::string> texts;
    std::vector<platform::Rect> clips;
    platform::Color fill;
    void save() override {}
    void restore() override {}
    void scale(double, double) override {}
    void rotate(double) override {}
    void concat(const platform::AffineTransform&) override {}
    void setAlpha(double) override {}
    void setFillColor(platform::Color c) override { fill = c; }
    void setStrokeColor(platform::Color) override {}
    void setLineWidth(double) override {}
    void setLineCap(platform::LineCap) override {}
    void setLineJoin(platform::LineJoin) override {}
    // Pairs the rectangle with the colour set last. Since save and restore do nothing here, a
    // colour set between them stays in force afterwards; transforms are dropped too, so the
    // rectangle is in the caller's own coordinates.
    void fillRect(const platform::Rect& r) override { fills.emplace_back(r, fill); }
    void strokeRect(const platform::Rect&) override {}
    void fillEllipse(const platform::Rect&) override {}
    void strokeEllipse(const platform::Rect&) override {}
    void fillPath(const platform::BezierPath&) override {}
    void strokePath(const platform::BezierPath&) override {}
    void clipToPath(const platform::BezierPath&) override {}
    void clipToRect(const platform::Rect& r) override { clips.push_back(r); }
    void drawImage(const platform::Image&, const platform::Rect&) override {}
    void drawText(const platform::TextLayout& layout, platform::Point, platform::Color) override {
        texts.push_back(layout.params().text.text);
    }
    double scaleFactor() const override { return 2; }
};

}  // namespace uitest
