/* libVLGPU: three GPU engines behind plain C functions. The kernels are compiled with this header too, so
 * both sides share one definition of every record.
 *
 * A create function returns null when there is no usable device. Contexts live until the process ends. A
 * requantiser or resizer context serves one thread at a time; a mixer serves any number.
 *
 * Prepare and run functions return 0, VLG_REFUSED or VLG_FAILED. The pointers that a prepare function hands
 * out stay valid until the next one on that context. */
#ifndef VLGPU_H
#define VLGPU_H

#ifdef __OPENCL_VERSION__
typedef uint uint32_t;
typedef ulong uint64_t;
#else
#include <stdint.h>
#endif

enum {
  VLG_REFUSED = -1, /* bad arguments or no memory; nothing was run */
  VLG_FAILED = -2,  /* the GPU work did not complete; outputs are undefined */
};

/* Bits of a frame's `err`. With any of them set the result must not be used. */
enum {
  VLG_ERR_SOURCE_GCLI = 1,  /* a source GCLI of 16 or more */
  VLG_ERR_TARGET_GCLI = 2,  /* a new GCLI above 15 */
  VLG_ERR_OVERFLOW = 4,     /* a coded value of 2^15 or more */
  VLG_ERR_DATA_OVERRUN = 8, /* a packet needs more bits than its data sub-packet holds */
  VLG_ERR_SIGN_OVERRUN = 16,
};

/* The code groups of one band line in one precinct. */
typedef struct VlgSeg {
  uint32_t group_start, group_count; /* groups are numbered through the frame */
  uint32_t width;                    /* coefficients */
  uint32_t packet;
  uint32_t gtli, G; /* source and target truncation level */
  uint32_t pad0;    /* requantiser: grain threshold in 32nds of a step; resizer: offset in `work` */
  uint32_t pad1;    /* requantiser: the conversion's offset, signed Q16 */
} VlgSeg;

typedef struct VlgPkt {
  uint64_t data_bit, sign_bit;     /* where the sub-packets begin in `input` */
  uint32_t data_avail, sign_avail; /* their lengths in bits */
  uint32_t group_start, group_count;
  uint32_t seg_start, seg_count;
  uint32_t gw0, dw0, sw0; /* the packet's first word in gout and rout, in dout, and in sout */
  uint32_t pad;           /* requantiser: the conversion's gain, Q16; 0 for no conversion */
} VlgPkt;

/* One band image of the resizer, rows x width words at `base` in `work`. */
typedef struct Band {
  uint32_t width, rows, base;
  uint32_t gtli;
  uint32_t qbase, gbase; /* target bands: offsets in `q` and `gc` */
  uint32_t gwidth;       /* code groups per row */
  uint32_t pad;
} Band;

/* One decomposed component. It owns nlx + 3 bands from `first`: nlx + 1 of its vertical low-pass rows,
 * coarsest first, then the two of its vertical high-pass rows. `vl` and `vh` are those rows in `work`. */
typedef struct Comp {
  uint32_t first, nlx, vl, vh;
} Comp;

/* Offsets and strides count words of `work`. A scratch area has comps x rows x 2 x width of them. */
typedef struct RzPlan {
  uint32_t groups, segs, pkts, fs, gpp, spp; /* as for vlg_run */
  uint32_t fq, pad0;                         /* fractional bits of the coefficients */
  uint32_t srcW, srcH, srcRows, srcPlaneBase, srcPlaneStride, srcScratch, srcBands, srcComps;
  uint32_t dstW, dstH, dstRows, dstPlaneBase, dstPlaneStride, dstScratch, dstBands, dstComps;
  uint32_t kx, ky;          /* taps per output sample */
  uint32_t tmpFloats, pad1; /* at least dstW x srcH */
} RzPlan;

/* The sizes of one mx_run, as its kernels get them. */
typedef struct MXP {
  uint32_t sw, sh, dw, dh, kx, ky;
  float beta;
  uint32_t pad;
} MXP;

#ifndef __OPENCL_VERSION__
#ifdef __cplusplus
extern "C" {
#endif

/* Output streams are 32-bit words, filled from the most significant bit down. */
typedef struct VlgFrame {
  uint8_t* input; /* the codestream */
  uint8_t* og;    /* the source GCLI of every code group */
  VlgSeg* segs;
  VlgPkt* pkts;
  uint16_t* seglocal; /* for each code group of a precinct, its segment within the precinct */
  uint32_t* pktout;   /* per packet: GCLI bytes, data bytes, sign bytes, 1 when the GCLIs are raw */
  uint32_t* gout;     /* unary GCLIs */
  uint32_t* dout;     /* data */
  uint32_t* sout;     /* signs */
  uint32_t err;
  uint32_t* rout; /* raw GCLIs */
} VlgFrame;

typedef struct RzFrame {
  uint8_t* input;
  uint8_t* og;
  VlgSeg* segs;
  VlgPkt* pkts;
  uint16_t* seglocal;
  int32_t* work; /* every integer image of the run */
  uint16_t* q;   /* the target's coefficients: sign in bit 15 */
  uint8_t* gc;   /* the target's GCLIs */
  uint32_t err;
} RzFrame;

/* The packet requantiser. `tables` holds the 256 dequantisation tables one after another, `count` entries
 * in all, and `toff` where each begins. `fs` is not 0 when signs have a sub-packet of their own; `gpp` and
 * `spp` are the groups and segments of one precinct. */
void* vlg_create(const uint16_t* tables, int64_t count, const uint32_t* toff);
int32_t vlg_prepare(void* handle, int64_t input_bytes, int64_t groups, int64_t segs, int64_t pkts,
                    int64_t seglocal, int64_t gout_words, int64_t dout_words, int64_t sout_words,
                    VlgFrame* frame);
int32_t vlg_run(void* handle, int64_t groups, int64_t segs, int64_t pkts, uint32_t fs, int64_t gpp,
                int64_t spp, VlgFrame* frame);
double vlg_last_gpu_ms(void);
void vlg_print_profile(int64_t frames);

/* The all-GPU resizer, from packets to quantised bands. Component i lives in plane plane_of[i]. The
 * resampling tables come in four blocks, one for each Bayer channel: a first source sample (lo) and k
 * weights (w) for each output sample. */
void* rz_create(const uint16_t* tables, int64_t count, const uint32_t* toff);
int32_t rz_prepare(void* handle, int64_t input_bytes, int64_t groups, int64_t segs, int64_t pkts,
                   int64_t seglocal, int64_t work_ints, int64_t q_count, int64_t gc_bytes, RzFrame* frame);
int32_t rz_run(void* handle, const RzPlan* plan, const Band* src_bands, const Comp* src_comps,
               const Band* dst_bands, const Comp* dst_comps, const uint32_t* plane_of, const int32_t* lox,
               const float* wx, const int32_t* loy, const float* wy, RzFrame* frame);
double rz_last_gpu_ms(void);
/* Writes the time of each stage, gathered while RZ_PROFILE is set, to standard error. */
void rz_print_profile(void);

/* The plane mixer: resamples four planes, mixes them through `bank` (16 filters of 5 x 5) and blends each
 * with its low pass (21 `taps`) by `beta`. At most `slots` runs go on at once; others wait. */
void* mx_create(int64_t slots);
int32_t mx_run(void* handle, const int32_t* src, int64_t sw, int64_t sh, int64_t dw, int64_t dh, int64_t kx,
               const int32_t* lox, const float* wx, int64_t ky, const int32_t* loy, const float* wy,
               const float* bank, const float* taps, float beta, int32_t* out);

#ifdef __cplusplus
}
#endif
#endif /* __OPENCL_VERSION__ */
#endif /* VLGPU_H */
