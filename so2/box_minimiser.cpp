#include "so2/box_minimiser.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace so2 {

namespace {

constexpr double differenceStep = 1e-6;
constexpr double armijo = 1e-4;
constexpr int maxBacktracks = 30;
// The search stops when a step gains less than this share of the value.
constexpr double relativeGain = 1e-9;

using Vector = std::vector<double>;
using Function = std::function<double(const Vector &)>;

class Counted {
public:
    explicit Counted(const Function &f) : m_f(f) {}
    double operator()(const Vector &u)
    {
        ++calls;
        const double v = m_f(u);
        return std::isfinite(v) ? v : std::numeric_limits<double>::infinity();
    }
    int calls = 0;

private:
    const Function &m_f;
};

// Forward differences; backward at the upper bound or beside a point with
// no value, where the wall of infinity counts as no slope.
Vector gradient(Counted &f, const Vector &u, double value)
{
    Vector g(u.size(), 0.0);
    for (std::size_t i = 0; i < u.size(); ++i) {
        Vector moved = u;
        const bool forward = u[i] + differenceStep <= 1.0;
        moved[i] = forward ? u[i] + differenceStep : u[i] - differenceStep;
        double fMoved = f(moved);
        if (!std::isfinite(fMoved) && forward && u[i] - differenceStep >= 0.0) {
            moved[i] = u[i] - differenceStep;
            fMoved = f(moved);
        }
        g[i] = std::isfinite(fMoved) ? (fMoved - value) / (moved[i] - u[i]) : 0.0;
    }
    return g;
}

// A coordinate at a bound whose gradient pushes it out stays there.
bool heldAtBound(double u, double g) { return (u <= 0.0 && g > 0.0) || (u >= 1.0 && g < 0.0); }

double dot(const Vector &a, const Vector &b)
{
    double s = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i)
        s += a[i] * b[i];
    return s;
}

using Matrix = std::vector<Vector>;

Matrix identity(std::size_t d)
{
    Matrix h(d, Vector(d, 0.0));
    for (std::size_t i = 0; i < d; ++i)
        h[i][i] = 1.0;
    return h;
}

// -H g on the free coordinates; steepest descent (and H reset) where that
// does not descend. Empty when no coordinate may move.
Vector descentDirection(Matrix &h, const Vector &u, const Vector &g)
{
    const std::size_t d = u.size();
    Vector direction(d, 0.0);
    for (std::size_t i = 0; i < d; ++i) {
        if (heldAtBound(u[i], g[i]))
            continue;
        for (std::size_t j = 0; j < d; ++j)
            direction[i] -= heldAtBound(u[j], g[j]) ? 0.0 : h[i][j] * g[j];
    }
    if (dot(direction, g) < 0.0)
        return direction;
    h = identity(d);
    for (std::size_t i = 0; i < d; ++i)
        direction[i] = heldAtBound(u[i], g[i]) ? 0.0 : -g[i];
    return dot(direction, g) < 0.0 ? direction : Vector{};
}

struct Step {
    Vector u;
    double value;
};

// Backtracking along the projected path until the Armijo condition holds.
std::optional<Step> lineSearch(Counted &f, const Vector &u, double value, const Vector &g, const Vector &direction,
                               int maxEvaluations)
{
    double step = 1.0;
    for (int k = 0; k < maxBacktracks && f.calls < maxEvaluations; ++k, step /= 2.0) {
        Vector trial(u.size());
        Vector moved(u.size());
        for (std::size_t i = 0; i < u.size(); ++i) {
            trial[i] = std::clamp(u[i] + step * direction[i], 0.0, 1.0);
            moved[i] = trial[i] - u[i];
        }
        const double trialValue = f(trial);
        if (trialValue <= value + armijo * dot(g, moved) && trialValue < value)
            return Step{trial, trialValue};
    }
    return std::nullopt;
}

// BFGS update of the inverse Hessian by the step s and the change y of the gradient.
void updateInverseHessian(Matrix &h, const Vector &s, const Vector &y)
{
    const std::size_t d = s.size();
    const double sy = dot(s, y);
    if (!(sy > 1e-18))
        return;
    Vector hy(d, 0.0);
    for (std::size_t i = 0; i < d; ++i)
        hy[i] = dot(h[i], y);
    const double yhy = dot(y, hy);
    for (std::size_t i = 0; i < d; ++i)
        for (std::size_t j = 0; j < d; ++j)
            h[i][j] += ((sy + yhy) * s[i] * s[j]) / (sy * sy) - (hy[i] * s[j] + s[i] * hy[j]) / sy;
}

}  // namespace

BoxMinimum minimiseInUnitBox(const Function &function, Vector u, int maxEvaluations)
{
    Counted f(function);
    for (double &v : u)
        v = std::clamp(v, 0.0, 1.0);
    double value = f(u);
    if (u.empty() || !std::isfinite(value))
        return {u, value, f.calls};
    Matrix h = identity(u.size());
    Vector g = gradient(f, u, value);
    while (f.calls < maxEvaluations) {
        const Vector direction = descentDirection(h, u, g);
        if (direction.empty())
            break;
        const std::optional<Step> next = lineSearch(f, u, value, g, direction, maxEvaluations);
        if (!next)
            break;
        const Vector gNext = gradient(f, next->u, next->value);
        Vector s(u.size());
        Vector y(u.size());
        for (std::size_t i = 0; i < u.size(); ++i) {
            s[i] = next->u[i] - u[i];
            y[i] = gNext[i] - g[i];
        }
        updateInverseHessian(h, s, y);
        const double gain = value - next->value;
        u = next->u;
        value = next->value;
        g = gNext;
        if (gain <= relativeGain * std::fabs(value))
            break;
    }
    return {u, value, f.calls};
}

}  // namespace so2
