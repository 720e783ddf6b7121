#pragma once
// The geometry values to and from their Win32 forms.
#include <windows.h>

#include "model/geometry.h"

inline RectI to_rect_i(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
inline RECT to_rect(const RectI& r) { return {r.left, r.top, r.right, r.bottom}; }
inline PointI to_point_i(const POINT& p) { return {p.x, p.y}; }
inline POINT to_point(const PointI& p) { return {p.x, p.y}; }
