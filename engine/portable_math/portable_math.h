#pragma once

/* The elementary functions of everything the simulation computes, one implementation in every build
 * (cmake/portable_math.cmake): call these, never std::sin and its kin, where a result can reach the world,
 * its events or the generator. Exact functions (sqrt, floor, fabs, fmod) are the same everywhere. */

#ifdef __cplusplus
extern "C" {
#endif
double rr_sin(double x);
double rr_cos(double x);
double rr_tan(double x);
double rr_asin(double x);
double rr_atan2(double y, double x);
double rr_pow(double x, double y);
double rr_exp(double x);
float rr_sinf(float x);
float rr_cosf(float x);
float rr_tanf(float x);
float rr_asinf(float x);
float rr_atan2f(float y, float x);
float rr_powf(float x, float y);
float rr_expf(float x);
#ifdef __cplusplus
}

namespace eng::portable {

inline double Sin(double x) {
    return rr_sin(x);
}
inline double Cos(double x) {
    return rr_cos(x);
}
inline double Tan(double x) {
    return rr_tan(x);
}
inline double Asin(double x) {
    return rr_asin(x);
}
inline double Atan2(double y, double x) {
    return rr_atan2(y, x);
}
inline double Pow(double x, double y) {
    return rr_pow(x, y);
}
inline double Exp(double x) {
    return rr_exp(x);
}
inline float Sin(float x) {
    return rr_sinf(x);
}
inline float Cos(float x) {
    return rr_cosf(x);
}
inline float Tan(float x) {
    return rr_tanf(x);
}
inline float Asin(float x) {
    return rr_asinf(x);
}
inline float Atan2(float y, float x) {
    return rr_atan2f(y, x);
}
inline float Pow(float x, float y) {
    return rr_powf(x, y);
}
inline float Exp(float x) {
    return rr_expf(x);
}

}  // namespace eng::portable
#endif
