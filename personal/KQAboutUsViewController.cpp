/*
 * Builds a fixed, scrollable page in code and handles its two contact buttons. viewDidLoad draws
 * the bar and then the scrolling contents, where each block's position is worked out from the
 * measured height of the text above it. A contact button passes its tag to contactus, which shows
 * an alert or a sheet, and the answer comes back through the delegate methods. The shown alert or
 * sheet is held in a member until that answer arrives.
 */
#include "personal/KQAboutUsViewController.h"

#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/kits/Pasteboard.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "widgets/KQFailView.h"

using namespace platform;

namespace {
// Frames are computed from the whole screen, not from the view's own bounds; the page stays in
// portrait, so they are laid out once.
double aboutScreenW() { return Device::screenSize().width; }
double aboutScreenH() { return Device::screenSize().height; }
Font aboutLight(double size) { return KQUtility::fontWithName("PingFangSC-Light", size); }
const Color kAboutGrey85 = Color::rgb(85, 85, 85);
}  // namespace

std::shared_ptr<KQAboutUsViewController> KQAboutUsViewController::init() {
    return std::make_shared<KQAboutUsViewController>();
}

unsigned KQAboutUsViewController::supportedInterfaceOrientations() const { return InterfaceOrientationMaskPortrait; }

std::string KQAboutUsViewController::introduction() {
    // Paragraphs are indented with plain blanks in the text itself, so these blanks are also part
    // of what createContents measures.
    const std::string indent = "      ";
    return indent + "青岚运动馆，为每一位热爱运动的人提供中国最专业的青岚运动服务!\n" + indent +
           "青岚运动馆是一套利用互联网科技、软硬件集成的体育场地升级解决方案，可以应用于篮球、足球、网球、羽毛球等场地"
           "。"
           "由杭州青岚智能科技有限公司负责设备的安装与维护。"
           "目前与北京、上海、广州、深圳及其他二三线城市五千多家运动球馆保持合作关系。\n" +
           indent +
           "青岚运动馆通过摄像头对运动者的技术动作，跑位等影像进行捕捉，实现场内屏幕直播和场外网络直播，并提供录像回看"
           "和下载功"
           "能。青岚运动馆在实现运动场馆智能升级的同时，也为运动者提供了展示自己的舞台。";
}

void KQAboutUsViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    view()->setBackgroundColor(Color::rgb(235, 235, 235));
    createHeaderView();
    createContents();
}

void KQAboutUsViewController::createHeaderView() {
    const double w = aboutScreenW();
    auto bar = std::make_shared<View>(Rect(0, 0, w, 64));
    bar->setBackgroundColor(KQUtility::navigationBarColor());
    auto back = std::make_shared<Button>(Rect(0, 20, 44, 44));
    back->setImage(Image::named("icon_back.png"));
    // The button is held by this screen's own view, so a strong pointer in its action would keep
    // the screen alive in a circle. After the screen has gone, the action does nothing.
    std::weak_ptr<KQAboutUsViewController> weak = std::static_pointer_cast<KQAboutUsViewController>(shared_from_this());
    back->addTarget(
        this,
        [weak](Control*, unsigned) {
            if (auto self = weak.lock()) self->leftButtonClicked();
        },
        ControlEventTouchUpInside);
    bar->addSubview(back);
    // Equal margins of 60 keep the title centred and clear of the 44 wide back button: on a screen
    // 320 wide it runs from 60 to 260.
    auto title = std::make_shared<Label>(Rect(60, 20, w - 120, 44));
    title->setText("关于青岚运动馆");
    title->setFont(KQUtility::NavigationBarTitleFont());
    title->setTextColor(Color::white());
    title->setTextAlignment(TextAlignment::Center);
    bar->addSubview(title);
    view()->addSubview(bar);
}

void KQAboutUsViewController::createContents() {
    const double w = aboutScreenW();
    // Starts right under the 64 high bar and takes the rest of the screen.
    scrollview_ = std::make_shared<ScrollView>(Rect(0, 64, w, aboutScreenH() - 64));
    scrollview_->showsHorizontalScrollIndicator = false;
    scrollview_->showsVerticalScrollIndicator = false;
    view()->addSubview(scrollview_);
    // The container and the header start with height 0, as their heights depend on measured text;
    // both get their real frames further down.
    auto container = std::make_shared<View>(Rect(0, 0, w, 0));

    // The header block: logo, name and a line under them.
    auto header = std::make_shared<View>(Rect(0, 0, w, 0));
    header->setBackgroundColor(Color::rgb(238, 238, 238));
    auto logo = std::make_shared<ImageView>(Rect((w - 70) / 2, 30, 70, 70));
    logo->setImage(Image::named("icon120.png"));
    logo->layer()->setCornerRadius(8);
    // Without clipping, the picture would keep its square corners over the rounded layer.
    logo->setClipsToBounds(true);
    header->addSubview(logo);
    const std::string name = "青岚运动馆";
    const double nameHeight =
        KQUtility::textRectToCalculateHeightWith(name, aboutLight(15), static_cast<int>(w)).height;
    auto nameLabel = std::make_shared<Label>(Rect(0, 115, w, nameHeight));
    nameLabel->setText(name);
    nameLabel->setFont(aboutLight(15));
    nameLabel->setTextAlignment(TextAlignment::Center);
    nameLabel->setTextColor(kAboutGrey85);
    header->addSubview(nameLabel);
    auto rule = std::make_shared<View>(Rect(0, nameLabel->frame().maxY() + 30, w, 0.5));
    rule->setBackgroundColor(Color::black().withAlpha(0.1));
    header->addSubview(rule);
    // The header ends at the bottom of its rule: with a name 21 high that is 115 + 21 + 30 + 0.5 =
    // 166.5.
    header->setFrame(Rect(0, 0, w, rule->frame().maxY()));
    container->addSubview(header);

    // The introduction, with 8 points between its lines.
    const std::string text = introduction();
    // Counted from the name, not from the header's end: the rule's bottom lies 30.5 below the
    // name, so 44 leaves 13.5 between header and text.
    const double introY = nameLabel->frame().maxY() + 44;
    // The width given here must match the label's, w - 40 for margins of 20 on both sides, or the
    // lines would break elsewhere than measured. The 8 points of line spacing are not passed to
    // this measurement.
    const Size measured = KQUtility::textRectToCalculateHeightWith(text, aboutLight(15), static_cast<int>(w - 40));
    auto intro = std::make_shared<Label>(Rect(20, introY, measured.width, measured.height));
    intro->setNumberOfLines(0);
    intro->setFont(aboutLight(15));
    intro->setTextColor(kAboutGrey85);
    AttributedString styled(text);
    styled.lineSpacing = 8;
    intro->setAttributedText(styled);
    // The full width is set before sizeToFit so that the fitting starts from the intended line
    // width.
    intro->setFrame(Rect(20, introY, w - 40, measured.height));
    intro->sizeToFit();
    container->addSubview(intro);

    const double contactY = introY + measured.height + 150;
    auto contact = std::make_shared<Label>(Rect((w - 218) / 2, contactY, 218, 16));
    contact->setText(kContactLine);
    contact->setFont(aboutLight(12));
    contact->setTextColor(kAboutGrey85);
    contact->setTextAlignment(TextAlignment::Center);
    container->addSubview(contact);

    std::weak_ptr<KQAboutUsViewController> weak = std::static_pointer_cast<KQAboutUsViewController>(shared_from_this());
    // Captures the locals by reference, which is sound because it is called only inside this
    // function. The click action inside outlives the function and therefore copies its weak
    // pointer and tag.
    auto button = [&](double x, int tag, const std::string& title, const char* image) {
        auto b = std::make_shared<Button>(Rect(x, contactY + 16 + 30, 140, 35));
        b->layer()->setBorderWidth(0.5);
        b->layer()->setBorderColor(Color::rgb(151, 151, 151));
        b->layer()->setCornerRadius(8);
        b->setClipsToBounds(true);
        b->titleLabel()->setFont(KQUtility::fontWithName("PingFangSC-Regular", 13));
        b->setTitle(title);
        b->setTitleColor(kAboutGrey85);
        b->setImage(Image::named(image));
        // The negative left inset moves the picture left, away from the title.
        b->setImageEdgeInsets(EdgeInsets(0, -10, 0, 0));
        b->setTag(tag);
        b->addTarget(
            this,
            [weak, tag](Control*, unsigned) {
                if (auto self = weak.lock()) self->contactus(tag);
            },
            ControlEventTouchUpInside);
        container->addSubview(b);
    };
    // Two buttons of 140 with a gap of 10 make 290. On a screen 320 wide the first starts at 15,
    // and the second at 165, ending at 305.
    const double left = (w - 290) / 2;
    button(left, kQQTag, KQFailView::qqGroupNumber(), "icon_QQ.png");
    button(left + 150, kPhoneTag, KQFailView::servicePhoneNumber(), "icon_phone.png");

    const double height = introY + intro->frame().height() + 150 + 16 + 50;
    container->setFrame(Rect(0, 0, w, height));
    scrollview_->addSubview(container);
    scrollview_->setContentSize(Size(w, height));
}

void KQAboutUsViewController::leftButtonClicked() {
    // Without a navigation stack there is nothing to go back to, and the tap is ignored.
    if (auto* stack = navigationController()) stack->popViewControllerAnimated(true);
}

// Only opens the question; the work is done in the delegate method for the chosen button. A tag
// other than the two constants does nothing.
void KQAboutUsViewController::contactus(int tag) {
    auto self = std::static_pointer_cast<KQAboutUsViewController>(shared_from_this());
    if (tag == kQQTag) {
        qqAlert_ = AlertView::make("", "QQ群号码已复制", std::static_pointer_cast<AlertViewDelegate>(self), "",
                                   {"打开QQ", "取消"});
        qqAlert_->show();
    } else if (tag == kPhoneTag) {
        phoneSheet_ = std::make_shared<ActionSheet>("拨打电话咨询", std::static_pointer_cast<ActionSheetDelegate>(self),
                                                    "取消", "",
                                                    std::vector<std::string>{KQFailView::servicePhoneNumber()});
        phoneSheet_->showInView(view());
    }
}

// Index 0 is "打开QQ", the first title handed to the alert. The number is put on the pasteboard
// before QQ opens, since this app then leaves the foreground. Whatever the choice, the alert is
// released at the end.
void KQAboutUsViewController::alertViewClickedButtonAtIndex(AlertView*, int buttonIndex) {
    if (buttonIndex == 0) {
        Pasteboard::general().setString(KQFailView::qqGroupNumber());
        Application::shared().openURL("mqq://");
    }
    qqAlert_.reset();
}

// Index 0 is the telephone number, the sheet's one button besides cancel.
void KQAboutUsViewController::actionSheetClickedButtonAtIndex(ActionSheet*, int buttonIndex) {
    if (buttonIndex == 0) {
        // Blanks are for reading and do not belong in a tel address: "12 34" is dialled as "1234".
        // Other characters, such as a hyphen, are kept.
        std::string digits;
        for (char c : KQFailView::servicePhoneNumber())
            if (c != ' ') digits += c;
        Application::shared().openURL("tel://" + digits);
    }
    phoneSheet_.reset();
}
