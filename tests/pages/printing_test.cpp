// Printing a page: the dialog's settings and the document's name, one image of the page as
// displayed drawn for the sheet, Cancel, and failures reported instead of swallowed.
#include "support/fixture.h"

#include <QWidget>

namespace {

class PrintingTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        openPage(3);
        move("Frm3", "ImgPrint"); // the pointer is on the button when it is clicked
    }
    QRgb pixelAtCentreOf(const QImage& image, const char* control, qreal ratio = 1)
    {
        return image.pixel((form("Frm3").control(control).pixelRect().center() * ratio).toPoint());
    }
};

TEST_F(PrintingTest, OkPrintsOneImageOfThisPageAsDisplayedNamedAfterItWithThePrintButtonLit)
{
    click("Frm3", "ImgPrint");
    ASSERT_EQ(desktop.printDialogs.size(), 1u);
    EXPECT_EQ(desktop.printDialogs[0],
              (host::PrintSettings{.cancelError = true, .copies = 1, .fromPage = 1, .toPage = 1,
                                   .flags = host::kNoPageNumbers,
                                   .documentName = "Vantrel \u2013 15. Mouse \u2013 Inside the Mouse (page 3 of 8)"}));
    ASSERT_EQ(desktop.printed.size(), 1u);
    EXPECT_EQ(desktop.documentsEnded, 1);
    const QImage& image = desktop.printed[0].image;
    // Drawn for the sheet: as wide as a portrait A4's printable width at 300 dots per inch,
    // with the page's proportions.
    const QSize shown = form("Frm3").widget()->size();
    EXPECT_NEAR(image.width(), desktop.printableInches.width() * 300, 1.0);
    EXPECT_NEAR(double(image.height()) / image.width(), double(shown.height()) / shown.width(), 0.005);
    const qreal ratio = image.devicePixelRatio();
    EXPECT_NEAR(image.width() / ratio, shown.width(), 0.5);
    const QRgb lit = shell::ListImage(5).render(QSize(38, 38) * ratio).pixel(QPoint(19, 19) * ratio);
    EXPECT_EQ(QColor(pixelAtCentreOf(image, "ImgPrint", ratio)), QColor(lit));
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_TRUE(form("Frm3").isVisible());
}

TEST_F(PrintingTest, ThePrintIsTheScreensPaintingAtTheSheetsDots)
{
    // On a sheet wider than the page's proportions its height limits.
    desktop.printableInches = QSizeF(10, 5);
    desktop.printerDpi = 1200; // a PDF file's: drawn at 600, the most one image of a sheet takes
    click("Frm3", "ImgPrint");
    ASSERT_EQ(desktop.printed.size(), 1u);
    const QImage image = desktop.printed[0].image.convertToFormat(QImage::Format_RGB32);
    EXPECT_NEAR(image.height(), 5 * 600, 1.0);
    // Brought down to the screen's pixels, it is the screen's picture of the page.
    const QImage screen = form("Frm3").grabImage().convertToFormat(QImage::Format_RGB32);
    const QImage small = image.scaled(screen.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    long long difference = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            difference += std::abs(qGray(screen.pixel(x, y)) - qGray(small.pixel(x, y)));
    EXPECT_LT(double(difference) / (screen.width() * screen.height()), 4.0);
    // Printing renders the pictures for the sheet alone: the screen's stay as they were.
    EXPECT_TRUE(shell::ListImage(5).prepared(form("Frm3").devicePixelRatio()));
    EXPECT_FALSE(shell::ListImage(5).prepared(image.devicePixelRatio()));
}

TEST_F(PrintingTest, CancelPrintsNothingChangesNothingAndTheNextClickAsksAgainTheSameWay)
{
    desktop.printOutcomes = {ScriptedDesktop::PrintOutcome::Cancel};
    const host::LoadToken load = form("Frm3").thisLoad();
    click("Frm3", "ImgPrint");
    EXPECT_TRUE(desktop.printed.empty());
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_TRUE(load.current());
    EXPECT_EQ(pictureOf(form("Frm3"), "ImgPrint"), "btn_print_lit");
    click("Frm3", "ImgPrint");
    ASSERT_EQ(desktop.printDialogs.size(), 2u);
    EXPECT_EQ(desktop.printDialogs[0], desktop.printDialogs[1]);
    EXPECT_EQ(desktop.printed.size(), 1u);
}

TEST_F(PrintingTest, AFailingPrinterIsReportedAndThePageStaysAsItWas)
{
    for (auto outcome : {ScriptedDesktop::PrintOutcome::FailOpen, ScriptedDesktop::PrintOutcome::FailEnd}) {
        desktop.messages.clear();
        desktop.printOutcomes = {outcome};
        click("Frm3", "ImgPrint");
        ASSERT_EQ(desktop.messages.size(), 1u);
        EXPECT_TRUE(desktop.messages[0].prompt.startsWith("The page could not be printed.\n"));
        EXPECT_GT(desktop.messages[0].prompt.size(), QString("The page could not be printed.\n").size());
        // What the printer's queue answered is said in the message.
        if (outcome == ScriptedDesktop::PrintOutcome::FailEnd)
            EXPECT_TRUE(desktop.messages[0].prompt.contains("not-accepting-jobs")) << desktop.messages[0].prompt.toStdString();
        EXPECT_EQ(desktop.messages[0].style & 7, host::mb::OkOnly);
        EXPECT_TRUE(form("Frm3").isVisible());
        EXPECT_EQ(pictureOf(form("Frm3"), "ImgPrint"), "btn_print_lit");
    }
    EXPECT_EQ(desktop.documentsEnded, 0);
}

TEST_F(PrintingTest, EveryPagePrintsItself)
{
    for (int n = 1; n <= 8; ++n) {
        const std::string name = "Frm" + std::to_string(n);
        form(name).Show();
        click(name, "ImgPrint");
        ASSERT_EQ(desktop.printed.size(), size_t(n));
        const QImage& image = desktop.printed.back().image;
        EXPECT_EQ((QSizeF(image.size()) / image.devicePixelRatio()).toSize(), form(name).widget()->size());
        EXPECT_EQ(desktop.printDialogs.back().documentName,
                  QStringLiteral("Vantrel \u2013 %1").arg(QString::fromUtf8(form(name).layout().title)));
        form(name).Unload();
    }
}

} // namespace
