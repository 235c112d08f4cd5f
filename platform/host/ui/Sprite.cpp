// The sprite a drag shows: a line from where it started to the pointer, with a box at each end.
#include "host/api/LayoutView.h"

void CSprite::Show(const UIDRef&, const PMPoint& from) {
    from_ = to_ = from;
    shown_ = true;
}

void CSprite::Draw(IGraphicsPort& port) {
    if (!shown_)
        return;
    port.SaveState();
    port.SetColor(color_);
    port.SetLineWidth(1.0);
    port.NewPath();
    port.MoveTo(from_);
    port.LineTo(to_);
    port.Stroke();
    DrawSpriteHandles(port);
    port.RestoreState();
}

void CSprite::DrawSpriteHandles(IGraphicsPort& port) {
    for (const PMPoint& end : {from_, to_})
        port.StrokeRect({end.x - 2.0, end.y - 2.0, end.x + 2.0, end.y + 2.0});
}
