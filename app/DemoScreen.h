#pragma once
// A small screen made for the end-to-end tests and for trying the desktop
// host: a text field, a button that sends the text to the service's test
// echo ("Test/echo" under the API base address) and shows the answer, a square
// that can be dragged, and a second page behind "下一页" to go back from.

#include <memory>

#include "platform/net/URLLoader.h"
#include "platform/ui/ViewController.h"

namespace platform {
class Label;
class TextField;
class View;
}  // namespace platform

namespace app {

class DemoScreen : public platform::ViewController {
public:
    void viewDidLoad() override;

    // The first window's root: this screen in a navigation stack (bar hidden).
    static std::shared_ptr<platform::ViewController> makeRoot();

private:
    void send();
    void showAnswer(const platform::URLResponse& response, const std::string& sent);

    std::shared_ptr<platform::TextField> field_;
    std::shared_ptr<platform::Label> answer_;
    std::shared_ptr<platform::Label> typed_;
    std::shared_ptr<platform::View> square_;
    std::shared_ptr<platform::Label> position_;
    std::shared_ptr<platform::URLTask> task_;
};

}  // namespace app
