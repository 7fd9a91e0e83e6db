#include "Arithmetic.h"
#include "PowersOfTen.h"

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <mpfr.h>

VALKARO_ENGINE_BEGIN

namespace {

constexpr mpfr_prec_t Precision = 64;
// In MPFR's terms a value is 0.1xxx times 2^exp. The smallest extended subnormal, 2^-16445, is
// 0.1 times 2^-16444; the largest finite value lies just below 2^16384.
constexpr mpfr_exp_t ExtendedEmin = -16444;
constexpr mpfr_exp_t ExtendedEmax = 16384;
// MPFR raises its NaN flag for every NaN it returns, also one passed on; the operations below
// pass NaNs on without asking MPFR, so the flag is raised only where the x87 unit flags an
// invalid operation, and stands for that.
constexpr FaultFlags<mpfr_flags_t> Faults = {MPFR_FLAGS_NAN, MPFR_FLAGS_DIVBY0, MPFR_FLAGS_OVERFLOW};

static_assert(sizeof(mpfr_exp_t) == sizeof(long) && sizeof(mpfr_flags_t) == sizeof(unsigned));
static_assert(mpfr_custom_get_size(Precision) == sizeof(std::uint64_t));
static_assert(MPFR_ZERO_KIND == 2 && MPFR_NAN_KIND == 0);
static_assert(sizeof(long) == 8, "RoundToInt64 converts through long");

} // namespace

// An mpfr_t that reads a Real's fields in place or writes a result into them.
class MpfrView {
public:
    explicit MpfrView(const Real& x)
    {
        mpfr_custom_init_set(Value, x.Kind, x.Exp, Precision, const_cast<std::uint64_t*>(&x.Limbs));
    }

    // Runs one rounding step into a new Real: the step's own rounding, then the rounding to
    // the subnormal precision where the result is that small, still once in all.
    template <typename Step>
    static Real Result(Step step)
    {
        Real r;
        mpfr_t out;
        mpfr_custom_init_set(out, MPFR_ZERO_KIND, 0, Precision, &r.Limbs);
        const int ternary = step(out);
        mpfr_subnormalize(out, ternary, MPFR_RNDN);
        r.Kind = mpfr_custom_get_kind(out);
        r.Exp = mpfr_custom_get_exp(out);
        return r;
    }

    static bool IsNaN(const Real& x) { return x.Kind == MPFR_NAN_KIND; }

    static Real NaN()
    {
        Real r;
        r.Kind = MPFR_NAN_KIND;
        return r;
    }

    mpfr_t Value;
};

// A quiet NaN loads silently; the x87 unit quiets a signaling one as it loads it and flags an
// invalid operation for it.
Real::Real(double v)
{
    if (std::isnan(v)) {
        constexpr std::uint64_t QuietBit = std::uint64_t{1} << 51;
        if ((std::bit_cast<std::uint64_t>(v) & QuietBit) == 0)
            mpfr_set_nanflag();
        *this = MpfrView::NaN();
        return;
    }
    *this = MpfrView::Result([v](mpfr_ptr r) { return mpfr_set_d(r, v, MPFR_RNDN); });
}

Real Real::FromInteger(long long v)
{
    static_assert(sizeof(long long) == sizeof(long));
    return MpfrView::Result([v](mpfr_ptr r) { return mpfr_set_si(r, static_cast<long>(v), MPFR_RNDN); });
}

namespace {

// A NaN operand gives a NaN and flags nothing, as on x87; MPFR would flag it.
template <typename Operation>
Real Binary(const Real& a, const Real& b, Operation operation)
{
    if (MpfrView::IsNaN(a) || MpfrView::IsNaN(b))
        return MpfrView::NaN();
    const MpfrView x(a), y(b);
    return MpfrView::Result([&](mpfr_ptr r) { return operation(r, x.Value, y.Value, MPFR_RNDN); });
}

} // namespace

Real operator+(const Real& a, const Real& b) { return Binary(a, b, mpfr_add); }
Real operator-(const Real& a, const Real& b) { return Binary(a, b, mpfr_sub); }
Real operator*(const Real& a, const Real& b) { return Binary(a, b, mpfr_mul); }
Real operator/(const Real& a, const Real& b) { return Binary(a, b, mpfr_div); }

// Exact: only the sign changes (MPFR's kind carries it; a NaN has kind 0 and stays one).
Real Real::operator-() const
{
    Real r = *this;
    r.Kind = -Kind;
    return r;
}

Real Abs(const Real& x)
{
    Real r = x;
    r.Kind = std::abs(x.Kind);
    return r;
}

bool operator==(const Real& a, const Real& b)
{
    const MpfrView x(a), y(b);
    return mpfr_equal_p(x.Value, y.Value) != 0;
}

// An ordered comparison with a NaN is an invalid operation, as the x87 unit's fcomi flags it;
// MPFR's predicates flag nothing. == stays quiet in both builds.
std::partial_ordering operator<=>(const Real& a, const Real& b)
{
    if (MpfrView::IsNaN(a) || MpfrView::IsNaN(b)) {
        mpfr_set_nanflag();
        return std::partial_ordering::unordered;
    }
    const MpfrView x(a), y(b);
    if (mpfr_less_p(x.Value, y.Value))
        return std::partial_ordering::less;
    if (mpfr_equal_p(x.Value, y.Value))
        return std::partial_ordering::equivalent;
    return std::partial_ordering::greater;
}

int Real::Exponent() const
{
    return static_cast<int>(Exp - 1);
}

Real Sqrt(const Real& x)
{
    if (MpfrView::IsNaN(x))
        return x;
    const MpfrView v(x);
    return MpfrView::Result([&](mpfr_ptr r) { return mpfr_sqrt(r, v.Value, MPFR_RNDN); });
}

ArithmeticScope::ArithmeticScope() : Saved{mpfr_get_emin(), mpfr_get_emax(), mpfr_flags_save()}
{
    mpfr_set_emin(ExtendedEmin);
    mpfr_set_emax(ExtendedEmax);
    mpfr_clear_flags();
}

ArithmeticScope::~ArithmeticScope()
{
    mpfr_set_emin(Saved.Emin);
    mpfr_set_emax(Saved.Emax);
    mpfr_flags_restore(Saved.Flags, MPFR_FLAGS_ALL);
    // As the x87 build does, leave no hardware fault flag raised, so that both builds look the
    // same to their caller (MPFR computes with integers and raises none itself).
    std::feclearexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
}

void CheckFaults()
{
    const mpfr_flags_t raised = mpfr_flags_test(Faults.Any());
    if (raised == 0)
        return;
    mpfr_flags_clear(Faults.Any());
    Faults.Throw(raised);
}

// The x87 unit rounds once from extended to double, subnormals included, and flags an overflow
// when the result is infinite; mpfr_get_d rounds the same way but raises no flag for it.
double ToDouble(const Real& x)
{
    const MpfrView v(x);
    const double d = mpfr_get_d(v.Value, MPFR_RNDN);
    if (std::isinf(d) && !mpfr_inf_p(v.Value))
        mpfr_set_overflow();
    CheckFaults();
    return d;
}

// A value that does not fit, infinities and NaN included, is an invalid operation as on x87.
long long RoundToInt64(const Real& x)
{
    const MpfrView v(x);
    if (!mpfr_fits_slong_p(v.Value, MPFR_RNDN))
        mpfr_set_nanflag();
    CheckFaults();
    return mpfr_get_si(v.Value, MPFR_RNDN);
}

namespace {

Real PowerOfTen(unsigned long p)
{
    return MpfrView::Result([p](mpfr_ptr r) { return mpfr_ui_pow_ui(r, 10, p, MPFR_RNDN); });
}

} // namespace

// Each power correctly rounded by MPFR, at the first call.
const PowerOfTenTable& PowersOfTen()
{
    static const PowerOfTenTable table = [] {
        ArithmeticScope scope; // whatever range the first caller left
        PowerOfTenTable powers;
        for (unsigned long p = 0; p < powers.Small.size(); ++p)
            powers.Small[p] = PowerOfTen(p);
        for (unsigned long k = 0; k < powers.Chunks.size(); ++k)
            powers.Chunks[k] = PowerOfTen(PowerOfTenTable::Chunk * k);
        return powers;
    }();
    return table;
}

VALKARO_ENGINE_END
