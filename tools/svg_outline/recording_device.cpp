/*
 * Records what QPainter fills instead of painting it. updateState keeps the current transform and
 * brush. Each drawPath stores the outline mapped to device coordinates, together with the brush
 * colour. The device reports a fixed 96-dpi geometry from its size.
 */
#include "recording_device.h"

namespace svg_outline {

void RecordingEngine::updateState(const QPaintEngineState &changed)
{
    if (changed.state() & DirtyTransform)
        m_transform = changed.transform();
    if (changed.state() & DirtyBrush)
        m_brush = changed.brush();
}

// Mapping with the current transform puts each outline where the renderer would have drawn it.
void RecordingEngine::drawPath(const QPainterPath &path) { paths.append({m_transform.map(path), m_brush.color()}); }

int RecordingDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return m_size.width();
    case PdmHeight: return m_size.height();
    // Millimetres are derived at 96 dpi: for example, 96 px gives 25.4 mm, rounded to 25.
    case PdmWidthMM: return qRound(m_size.width() * 25.4 / 96);
    case PdmHeightMM: return qRound(m_size.height() * 25.4 / 96);
    case PdmNumColors: return 0xffffff;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return 96;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    default: return 0;
    }
}

}  // namespace svg_outline
