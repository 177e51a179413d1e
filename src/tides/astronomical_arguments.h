#pragma once
// The equilibrium arguments (V0), node factors (f) and nodal angles (u) of
// the harmonic constituents, from the mean orbital elements of the moon and
// the sun, after P. Schureman, "Manual of Harmonic Analysis and Prediction
// of Tides", US Coast and Geodetic Survey Special Publication 98 (1958
// edition): the elements from its Table 1, I, nu and xi from its equations
// 191-197, f from equations 73-78, 207, 215, 227 and 235, u from Table 2.
#include <span>
#include <string_view>

#include "tides/tides.h"

namespace quorvale::tides {

// The node formulas of Schureman's basic lunar constituents; every other
// constituent's f and u is a product and a sum of these (or none: solar).
enum class NodeFormula { mm, mf, o1, j1, oo1, m2, kj2, k1, k2, l2, m1 };

struct NodePart {
    NodeFormula formula;
    double power;  // f = product of f^|power|, u = sum of power u
};

struct Constituent {
    const char* name;  // as our station file spells it: "M2", "LDA2", "2MK5"
    int doodson[6];    // multiples of tau, s, h, p, N', p1
    int quarterTurns;  // and of 90 degrees
    NodePart node[3];  // the node formulas it is made of, power 0 when unused
    int parts;         // how many of node[] are used
};

// Every constituent we predict with, in a fixed order (the rows that
// HarmonicConstant::node names for a station of our own file).
std::span<const Constituent> schuremanConstituents();

// The row of a name, or -1. Our names, plus the other spellings seen in
// the sources ("LAMBDA2" for "LDA2", "EP2" for "EPS2", "SGM" for "SIG1").
int findConstituent(std::string_view name);

// The constituent's speed, degrees per hour, from the rates of the elements.
double constituentSpeed(const Constituent& constituent);

// V0 at the instant: degrees, 0 .. 360.
double equilibriumArgument(const Constituent& constituent, UtcSeconds at);

struct NodeCorrection {
    double f = 1;  // node factor
    double u = 0;  // nodal angle, degrees
};
// The angles of the moon's orbit against the equator at an instant
// (Schureman 191-197), degrees: I, nu, xi, nu', 2nu'' and P = p - xi.
struct LunarAngles {
    double I, nu, xi, nuPrime, twoNuSecond, P;
};
LunarAngles lunarAnglesAt(UtcSeconds at);

// f and u for those angles, or at the instant.
NodeCorrection nodeCorrection(const Constituent& constituent, const LunarAngles& angles);
NodeCorrection nodeCorrection(const Constituent& constituent, UtcSeconds at);

}  // namespace quorvale::tides
