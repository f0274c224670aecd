#include "bench_desktop.h"
#include "benches.h"

#include "host/testing.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWidget>
#include <cmath>
#include <string>
#include <vector>

namespace bench {

namespace {

// What a window repaints between one yield and the next, in the window's coordinates.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* window) : m_window(window) { qApp->installEventFilter(this); }
    ~PaintRecorder() override { qApp->removeEventFilter(this); }
    // The region painted since the last call.
    QRegion take() { return std::exchange(m_painted, {}); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget && (widget == m_window || m_window->isAncestorOf(widget)))
            m_painted += static_cast<QPaintEvent*>(event)->region().translated(widget->mapTo(m_window, QPoint()));
        return false;
    }

private:
    QWidget* m_window;
    QRegion m_painted;
};

Json movesOn(int pageNumber, int events)
{
    ProgramRun run;
    run.openPage(pageNumber);
    // Both flags set: every move skips its pauses, as a move nested in a running pause does.
    run.program.module.DelayRunning = true;
    run.program.module.DelayRunning2 = true;
    host::Form& page = run.form("Frm" + std::to_string(pageNumber));
    host::Control& desk = page.pictureBox("Picture1");
    QWidget* deskWidget = desk.widget();
    const float w = desk.width() - 800, h = desk.height() - 800;
    const qreal pixelsPerTwip = run.host.zoom() / page.twipsPerPixel();
    auto at = [&](int i) { return QPointF(std::fmod(i * 97.0f, w), std::fmod(i * 61.0f, h)); };

    // Straight to the handler, through the dispatch boundary.
    auto raiseMove = [&](int i) {
        const QPointF p = at(i);
        page.raiseEvent(host::Event::MouseMove, "Picture1", -1, host::MouseArgs{0, 0, float(p.x()), float(p.y())});
    };
    // As the desk widget gets it from the toolkit: hit test, pointer shape, then the handler.
    auto widgetMove = [&](int i) {
        const QPointF p = at(i) * pixelsPerTwip;
        QMouseEvent event(QEvent::MouseMove, p, deskWidget->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(deskWidget, &event);
    };
    for (int i = 0; i < 100; ++i)
        raiseMove(i);
    ProgramRun::settle(5);

    // What each yield of a move repaints: the pixels the toolkit paints and the window
    // system copies at this zoom whatever the program draws there.
    std::vector<std::vector<QRegion>> repainted;
    qint64 repaintedArea = 0;
    {
        PaintRecorder recorder(page.widget());
        std::vector<QRegion>* move = nullptr;
        host::testing::setYieldHook(run.host, [&](std::uint64_t) { move->push_back(recorder.take()); });
        for (int i = 0; i < 200; ++i) {
            move = &repainted.emplace_back();
            raiseMove(i);
            move->push_back(recorder.take()); // painted after its last yield, if anything
        }
        host::testing::setYieldHook(run.host, nullptr);
    }
    for (const auto& move : repainted)
        for (const QRegion& region : move)
            for (const QRect& r : region)
                repaintedArea += qint64(r.width()) * r.height();
    ProgramRun::settle(5);

    std::vector<double> raised, delivered, painted;
    const auto yields0 = run.host.yields();
    for (int i = 0; i < events; ++i) {
        const auto t0 = Clock::now();
        raiseMove(i);
        raised.push_back(msBetween(t0, Clock::now()));
    }
    const double yieldsPerMove = double(run.host.yields() - yields0) / events;
    for (int i = 0; i < events; ++i) {
        const auto t0 = Clock::now();
        widgetMove(i);
        delivered.push_back(msBetween(t0, Clock::now()));
    }
    // The move and then the event loop's repaint of what it changed.
    for (int i = 0; i < events / 4; ++i) {
        const auto t0 = Clock::now();
        widgetMove(i);
        QCoreApplication::processEvents();
        painted.push_back(msBetween(t0, Clock::now()));
    }
    const bool flagsHeld = run.program.module.DelayRunning && run.program.module.DelayRunning2;

    // The floor: as many yields as a move takes, each repainting one pixel of the page,
    // which is all the toolkit and the window system do for any yield that paints.
    QWidget pixel(page.widget());
    pixel.setGeometry(0, 0, 1, 1);
    pixel.show();
    ProgramRun::settle(5);
    const int paintingYields = int(std::lround(yieldsPerMove));
    std::vector<double> floor;
    for (int i = 0; i < events; ++i) {
        const auto t0 = Clock::now();
        for (int k = 0; k < paintingYields; ++k) {
            pixel.update();
            run.host.DoEvents();
        }
        floor.push_back(msBetween(t0, Clock::now()));
    }
    // The floor at this zoom: the same yields, each repainting what the move's yield
    // repainted, in one colour over the page.
    PlainWidget cover(page.widget());
    cover.setGeometry(page.widget()->rect());
    cover.show();
    ProgramRun::settle(5);
    std::vector<double> areaFloor;
    for (int i = 0; i < events; ++i) {
        const std::vector<QRegion>& move = repainted[std::size_t(i) % repainted.size()];
        const auto t0 = Clock::now();
        for (std::size_t k = 0; k + 1 < move.size(); ++k) {
            cover.update(move[k + 1]); // painted in the yield after the hook saw the one before
            run.host.DoEvents();
        }
        areaFloor.push_back(msBetween(t0, Clock::now()));
    }
    return object({{"handler", summary(raised)},
                   {"widget_event", summary(delivered)},
                   {"move_and_repaint", summary(painted)},
                   {"yields_per_move", number(yieldsPerMove)},
                   {"floor", summary(floor)},
                   {"floor_same_area", summary(areaFloor)},
                   {"repainted_pixels_per_move", number(double(repaintedArea) / double(repainted.size()))},
                   {"flags_still_set", boolean(flagsHeld)}});
}

} // namespace

Json moves(int events) { return object({{"Frm6", movesOn(6, events)}, {"Frm8", movesOn(8, events)}}); }

} // namespace bench
