/* The boundary between Dayloom and the libraries it loads: content plugins (plugins/) and the
 * lunar-calendar library (lunar/). Plain C with fixed-width types, so either side may be built
 * by another compiler or C++ runtime. Exports are looked up by their plain names with dlsym;
 * the function types below are the shapes both sides must agree on. */
#ifndef DAYLOOM_PLUGIN_API_H
#define DAYLOOM_PLUGIN_API_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32)
#define DAYLOOM_EXPORT __declspec(dllexport)
#else
#define DAYLOOM_EXPORT __attribute__((visibility("default")))
#endif

/* A UTF-16 string that crosses the boundary. Whoever builds it sets `release`, which frees `data`
 * with the builder's own allocator; whoever holds it calls dayloom_string_release when done.
 * Storage for the struct always belongs to the caller of an export: the caller passes it, the
 * callee builds the result in it, the caller releases it. */
typedef struct DayloomString DayloomString;
struct DayloomString {
    const uint16_t* data; /* not zero-terminated; NULL when length is 0 */
    int32_t length;       /* in UTF-16 code units */
    void (*release)(DayloomString* self);
    void* opaque; /* the builder's own */
};

/* An empty string owns nothing and needs no release. */
static inline void dayloom_string_init(DayloomString* s) {
    s->data = NULL;
    s->length = 0;
    s->release = NULL;
    s->opaque = NULL;
}

/* Frees what the builder allocated and leaves the string empty. */
static inline void dayloom_string_release(DayloomString* s) {
    if (s->release)
        s->release(s);
    dayloom_string_init(s);
}

/* ---- Content plugins (plugins/<name>.so) ------------------------------------------------------
 * Param1 and Param2 are zero-terminated UTF-16 texts, possibly empty, never NULL. */

/* 0: success, and `content` (an existing string of the caller's) was released and rebuilt by the
 * plugin; otherwise an error number and `content` is left as it was. */
typedef int32_t (*DayloomGetContentFn)(DayloomString* content, const uint16_t* param1, const uint16_t* param2);
/* Minutes between refreshes when the settings name none. */
typedef int32_t (*DayloomGetDefaulIntervalFn)(void);
/* Builds a one-line description into `result` (uninitialised storage) and returns `result`. */
typedef DayloomString* (*DayloomGetPlugInDescFn)(DayloomString* result);
/* Expands the tags of `format` against `content` into `result` and returns `result`. */
typedef DayloomString* (*DayloomGetStringByTAGFn)(DayloomString* result, const DayloomString* content,
                                                  const DayloomString* format, const uint16_t* param1,
                                                  const uint16_t* param2);
/* Builds the full path of an icon file into `result` and returns `result`. */
typedef DayloomString* (*DayloomGetImageFn)(DayloomString* result, const DayloomString* content,
                                            const uint16_t* param1, const uint16_t* param2);
/* Shows the plugin's preference dialog modally; returns when it closes. */
typedef void (*DayloomShowPreferenceFn)(void);

/* ---- The lunar-calendar library (lunar/<name>.so) --------------------------------------------- */

/* The program's date-time value: an OLE automation date (days since 1899-12-30, fraction = time of
 * day) and a status (0 = valid). `reserved` belongs to the value and is not read across. */
typedef struct DayloomDate {
    void* reserved;
    double oleDate;
    int32_t status;
} DayloomDate;

/* Allocated by the caller and emptied with dayloom_lunar_day_init; filled by the library;
 * released by the caller with dayloom_lunar_day_release. The meaning of the three integers and
 * the two texts is the library's own; Dayloom reads `text1` as the festival name and `text2` as the
 * solar-term name. */
typedef struct DayloomLunarDay {
    int32_t values[3];
    DayloomString text1;
    DayloomString text2;
    DayloomDate date;
} DayloomLunarDay;

static inline void dayloom_lunar_day_init(DayloomLunarDay* day) {
    day->values[0] = day->values[1] = day->values[2] = 0;
    dayloom_string_init(&day->text1);
    dayloom_string_init(&day->text2);
    day->date.reserved = NULL;
    day->date.oleDate = 0.0;
    day->date.status = 0;
}

static inline void dayloom_lunar_day_release(DayloomLunarDay* day) {
    dayloom_string_release(&day->text1);
    dayloom_string_release(&day->text2);
}

/* Export "GetLunarCalendarDay": non-zero when `day` was filled for `date`. */
typedef int32_t (*DayloomGetLunarCalendarDayFn)(DayloomLunarDay* day, DayloomDate date);
/* Export "GetStringByTAG": the format with its tags expanded for `day`, built into `result`. */
typedef DayloomString* (*DayloomLunarGetStringByTAGFn)(DayloomString* result, const DayloomLunarDay* day,
                                                       const DayloomString* format);
/* Export "GetImage": a zero-terminated UTF-16 text owned by the library, valid until the next call
 * on the same thread; never NULL. `flag` is 1 when Dayloom asks. */
typedef const uint16_t* (*DayloomLunarGetImageFn)(const DayloomLunarDay* day, const DayloomString* format,
                                                  int32_t flag);

#ifdef __cplusplus
}
#endif

#endif
