// The real printing path: a page printed onto a PDF printer comes out as one page that
// fills the sheet's printable area, centred, drawn at the printer's resolution and kept
// without loss, in either orientation.
#include "support/fixture.h"

#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

namespace {

constexpr double kMmPerInch = 25.4;
constexpr int kRenderDpi = 300;

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The box of the pixels of exactly this colour.
QRect boxOf(const QImage& image, QRgb colour)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (colour & 0xFFFFFF))
                box |= QRect(x, y, 1, 1);
    }
    return box;
}

// Steps between neighbouring pixels of a row that cross most of the way between paper and
// ink: a stroke drawn at this resolution has them at its edges, a screen's pixels enlarged
// spread each edge over several.
int steepSteps(const QImage& image, const QRect& area)
{
    int light = 0, dark = 255;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const int l = qGray(image.pixel(x, y));
            light = std::max(light, l);
            dark = std::min(dark, l);
        }
    int steps = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x < area.right(); ++x)
            steps += std::abs(qGray(image.pixel(x, y)) - qGray(image.pixel(x + 1, y))) > 0.6 * (light - dark);
    return steps;
}

struct Sheet {
    const char* name;
    QPageLayout::Orientation orientation;
};

class PdfPrintTest : public ProgramTest, public ::testing::WithParamInterface<Sheet> {};

TEST_P(PdfPrintTest, APageFillsTheSheetCentredSharpAndWithoutLoss)
{
    openPage(2);
    host::Form& f = form("Frm2");
    const QImage screen = f.grabImage().convertToFormat(QImage::Format_RGB32);
    // A ground no picture has, so that the page's edges show on the white paper.
    const QRgb ground = qRgb(0, 161, 0);
    f.setBackColor(0x00A100);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("page.pdf");
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    printer->setPageOrientation(GetParam().orientation);
    const QRectF printable = printer->pageLayout().paintRect(QPageLayout::Millimeter);
    auto target = host::makeQtPrinter(std::move(printer));
    f.PrintForm(*target);
    target->endDoc();

    EXPECT_TRUE(run("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+1\\n")));
    // One image, stored without loss, with at least 300 dots per inch where it lies.
    const QStringList images = run("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(images.size(), 1) << images.join('\n').toStdString();
    const QStringList columns = images[0].simplified().split(' ');
    ASSERT_GE(columns.size(), 14);
    EXPECT_EQ(columns[8], "image") << "encoded as " << columns[8].toStdString();
    EXPECT_GE(columns[12].toInt(), 300);
    EXPECT_GE(columns[13].toInt(), 300);

    run("pdftoppm", {"-r", QString::number(kRenderDpi), "-png", "-singlefile", pdf, dir.filePath("page")});
    const QImage page = QImage(dir.filePath("page.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());
    const double mm = kMmPerInch / kRenderDpi;
    const QRect box = boxOf(page, ground);
    const QRectF placed(box.x() * mm, box.y() * mm, box.width() * mm, box.height() * mm);
    // As wide or as high as the printable area, within a millimetre, and centred in it.
    const double spareWidth = printable.width() - placed.width(), spareHeight = printable.height() - placed.height();
    EXPECT_GT(spareWidth, -1.0);
    EXPECT_GT(spareHeight, -1.0);
    EXPECT_LT(std::min(spareWidth, spareHeight), 1.0) << spareWidth << " " << spareHeight;
    EXPECT_NEAR(placed.center().x(), printable.center().x(), 1.0);
    EXPECT_NEAR(placed.center().y(), printable.center().y(), 1.0);
    EXPECT_NEAR(placed.width() / placed.height(), double(screen.width()) / screen.height(), 0.01);

    // The page's own colours: the purple of the rule under the heading, as on the screen
    // within the rounding of its smoothed edges (JPEG moved it by up to 23).
    const double scale = box.width() / f.width(); // dots per twip
    auto onPaper = [&](QPointF twips) { return page.pixel((box.topLeft() + twips * scale).toPoint()); };
    host::Control& rule = f.image("Imgbar", 1);
    const QPointF middle(rule.left() + rule.width() / 2, rule.top() + rule.height() / 2);
    const QRgb purple = screen.pixel((middle / f.twipsPerPixel() * f.zoom()).toPoint());
    const QRgb printed = onPaper(middle);
    EXPECT_LE(std::max({std::abs(qRed(printed) - qRed(purple)), std::abs(qGreen(printed) - qGreen(purple)),
                        std::abs(qBlue(printed) - qBlue(purple))}),
              2)
        << QColor(printed).name().toStdString() << " against " << QColor(purple).name().toStdString();

    // The heading's strokes drawn at the paper's dots, not the screen's pixels enlarged.
    host::Control& heading = f.label("Lblheader");
    const QRect letters = QRectF(box.topLeft() + QPointF(heading.left(), heading.top()) * scale,
                                 QSizeF(heading.width(), heading.height()) * scale).toRect();
    EXPECT_GT(steepSteps(page, letters), 200);
}

INSTANTIATE_TEST_SUITE_P(Sheets, PdfPrintTest,
                         ::testing::Values(Sheet{"Portrait", QPageLayout::Portrait},
                                           Sheet{"Landscape", QPageLayout::Landscape}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
