// The one boundary where errors coming back from the core are shown to the user.

#include "gui/control_binding.h"
#include "gui/error_boundary.h"
#include "modal_watch.h"
#include "platform/controls.h"
#include "platform/run_error.h"

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <variant>

#include <QMessageBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

struct TShownBox {
    QString Title;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
};

// Runs the action and closes every message box it shows, keeping what each one said.
std::vector<TShownBox> BoxesShownBy(const std::function<void()>& action)
{
    std::vector<TShownBox> boxes;
    WithModal<QMessageBox>(action, [&](QMessageBox& box) {
        boxes.push_back({ box.windowTitle(), box.text(), box.icon() });
        box.accept();
    });
    return boxes;
}

std::string BadVariantAccessText()
{
    try {
        const std::variant<int, std::string> number = 1;
        static_cast<void>(std::get<std::string>(number));
    } catch (const std::bad_variant_access& error) {
        return error.what();
    }
    return "(none)";
}

TEST(RunGuarded, AnyErrorIsShownOnceTitledTegvaldAndTheProgramGoesOn)
{
    struct TCase {
        const char* Name;
        std::function<void()> Raise;
        std::string Text;
    };
    const TCase cases[] = {
        { "RunTimeError", [] { throw RunError::IntegerOverflow(); }, "Integer overflow" },
        { "OutOfRange", [] { throw std::out_of_range("piece 7 of 3"); }, "piece 7 of 3" },
        { "BadVariantAccess",
            [] {
                const std::variant<int, std::string> number = 1;
                static_cast<void>(std::get<std::string>(number));
            },
            BadVariantAccessText() },
        { "OutOfMemory", [] { throw std::bad_alloc(); }, "Slut på minne" },
        { "NotAnExceptionAtAll", [] { throw 42; }, "Okänt fel" },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        bool wentOn = false;
        const auto boxes = BoxesShownBy([&] {
            RunGuarded(nullptr, row.Raise);
            wentOn = true;
        });
        EXPECT_TRUE(wentOn);
        ASSERT_EQ(boxes.size(), 1U);
        EXPECT_EQ(boxes[0].Title, QStringLiteral("Tegvald"));
        EXPECT_EQ(boxes[0].Text.toStdString(), row.Text);
        EXPECT_EQ(boxes[0].Icon, QMessageBox::Critical);
    }
}

TEST(RunGuarded, HandlerWithoutAnErrorShowsNothing)
{
    int ran = 0;
    EXPECT_TRUE(BoxesShownBy([&] { RunGuarded(nullptr, [&] { ++ran; }); }).empty());
    EXPECT_EQ(ran, 1);
}

TEST(RunGuarded, ButtonWhoseHandlerFailsShowsTheErrorAndStaysUsable)
{
    TSpeedButton control("X", "");
    int clicks = 0;
    control.OnClick = [&] {
        ++clicks;
        throw std::out_of_range("no such page");
    };
    QToolButton widget;
    BindSpeedButton(control, widget);
    widget.show();
    for (int press = 1; press <= 2; ++press) {
        const auto boxes = BoxesShownBy([&] { QTest::mouseClick(&widget, Qt::LeftButton); });
        ASSERT_EQ(boxes.size(), 1U);
        EXPECT_EQ(boxes[0].Text, QStringLiteral("no such page"));
        EXPECT_EQ(clicks, press);
    }
}

} // namespace
} // namespace tegvald
