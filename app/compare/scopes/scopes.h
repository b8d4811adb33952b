// The video scopes: a picture, or two superimposed, drawn as a trace on a small canvas.
#pragma once

#include <QImage>
#include <array>
#include <optional>

#include "compare/scopes/scope_pixels.h"

namespace velmora {

enum class ScopeKind { Waveform, RgbWaveform, Parade, Vectorscope, Histogram };
inline constexpr std::array SCOPE_KINDS{ScopeKind::Waveform, ScopeKind::RgbWaveform, ScopeKind::Parade,
                                        ScopeKind::Vectorscope, ScopeKind::Histogram};

// Which of the compared pictures feeds the scope.
enum class ScopeSource { Both, Left, Right };

// The names that the settings keep; a kind's name is also its title in the menu.
QString rawValue(ScopeKind kind);
QString rawValue(ScopeSource source);
std::optional<ScopeKind> scopeKindFrom(const QString& name);
std::optional<ScopeSource> scopeSourceFrom(const QString& name);

namespace Scopes {

// What marks the left and the right picture, in superimposed traces and wherever the two are told apart.
inline constexpr Rgb COLOUR_A{0.3, 0.62, 1.0};
inline constexpr Rgb COLOUR_B{1.0, 0.56, 0.16};

// On the vectorscope's canvas: where grey lies, and how far from it full saturation does.
inline constexpr QPointF VECTOR_CENTRE{128, 128};
inline constexpr double VECTOR_RADIUS = 120;

QSize size(ScopeKind kind);
// Where a colour lies on the vectorscope's canvas.
QPointF vector(const Rgb& colour);
// Transparent where there is no trace; a null picture when both samples are null.
QImage render(ScopeKind kind, const ScopePixels& a, const ScopePixels& b);

}  // namespace Scopes
}  // namespace velmora
