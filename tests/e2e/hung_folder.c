// A folder on a share that has stopped answering, for the end-to-end tests:
//   hung_folder MOUNTPOINT
// mounts an empty directory at MOUNTPOINT through /dev/fuse (root only) and
// answers what opening it needs (its attributes, the open, the close), but
// takes every read of its entries without ever answering, as a hung network
// share does: the reader then waits in the kernel, deaf to signals. Prints
// "mounted" once it serves and "listing asked" at the first read of the
// entries. SIGTERM or SIGINT unmounts it and closes the connection, which
// fails the reads still waiting. Exits 77 when it can't mount here.
#include <errno.h>
#include <fcntl.h>
#include <linux/fuse.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

static volatile sig_atomic_t stopping = 0;

static void Stop(int signal) {
    (void)signal;
    stopping = 1;
}

static int device = -1;

// One reply: the header, then `size` bytes of `body`; error is a negative errno.
static void Reply(uint64_t unique, int error, const void* body, size_t size) {
    char buffer[sizeof(struct fuse_out_header) + 256];
    struct fuse_out_header header = {0};
    if (size > sizeof buffer - sizeof header) size = 0;
    header.len = (uint32_t)(sizeof header + size);
    header.error = error;
    header.unique = unique;
    memcpy(buffer, &header, sizeof header);
    if (size > 0) memcpy(buffer + sizeof header, body, size);
    if (write(device, buffer, header.len) < 0 && errno != ENOENT) perror("hung_folder: reply");
}

static void RootAttributes(struct fuse_attr* attr) {
    memset(attr, 0, sizeof *attr);
    attr->ino = FUSE_ROOT_ID;
    attr->mode = S_IFDIR | 0755;
    attr->nlink = 2;
    attr->blksize = 4096;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: hung_folder MOUNTPOINT\n");
        return 2;
    }
    device = open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (device < 0) {
        fprintf(stderr, "hung_folder: /dev/fuse: %s\n", strerror(errno));
        return 77;
    }
    char options[128];
    snprintf(options, sizeof options, "fd=%d,rootmode=40000,user_id=0,group_id=0,allow_other", device);
    if (mount("kxorb-hung", argv[1], "fuse.kxorb-hung", MS_NOSUID | MS_NODEV, options) != 0) {
        fprintf(stderr, "hung_folder: mount %s: %s\n", argv[1], strerror(errno));
        return 77;
    }
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = Stop;  // no SA_RESTART: the read below returns EINTR
    sigaction(SIGTERM, &action, NULL);
    sigaction(SIGINT, &action, NULL);

    static char request[FUSE_MIN_READ_BUFFER + 1024 * 1024];
    int listingsAsked = 0;
    int served = 0;
    while (!stopping) {
        const ssize_t n = read(device, request, sizeof request);
        if (n < 0) {
            if (errno == EINTR || errno == ENOENT) continue;
            if (errno != ENODEV) perror("hung_folder: read");
            break;
        }
        if ((size_t)n < sizeof(struct fuse_in_header)) continue;
        const struct fuse_in_header* in = (const struct fuse_in_header*)request;
        const void* body = request + sizeof *in;
        switch (in->opcode) {
            case FUSE_INIT: {
                const struct fuse_init_in* init = body;
                struct fuse_init_out out;
                memset(&out, 0, sizeof out);
                out.major = FUSE_KERNEL_VERSION;
                out.minor = FUSE_KERNEL_MINOR_VERSION;
                out.max_readahead = init->max_readahead;
                out.max_background = 16;
                out.congestion_threshold = 12;
                out.max_write = 65536;
                out.time_gran = 1;
                Reply(in->unique, 0, &out, sizeof out);
                if (!served) {
                    served = 1;
                    printf("mounted\n");
                    fflush(stdout);
                }
                break;
            }
            case FUSE_GETATTR: {
                if (in->nodeid != FUSE_ROOT_ID) {
                    Reply(in->unique, -ENOENT, NULL, 0);
                    break;
                }
                struct fuse_attr_out out;
                memset(&out, 0, sizeof out);
                out.attr_valid = 1;
                RootAttributes(&out.attr);
                Reply(in->unique, 0, &out, sizeof out);
                break;
            }
            case FUSE_OPENDIR: {
                struct fuse_open_out out;
                memset(&out, 0, sizeof out);
                out.fh = 1;
                Reply(in->unique, 0, &out, sizeof out);
                break;
            }
            case FUSE_READDIR:
            case FUSE_READDIRPLUS:
                // Taken, never answered: the share has stopped.
                if (listingsAsked++ == 0) {
                    printf("listing asked\n");
                    fflush(stdout);
                }
                break;
            case FUSE_STATFS: {
                struct fuse_statfs_out out;
                memset(&out, 0, sizeof out);
                out.st.bsize = 4096;
                out.st.namelen = 255;
                Reply(in->unique, 0, &out, sizeof out);
                break;
            }
            case FUSE_RELEASEDIR:
            case FUSE_ACCESS:
            case FUSE_DESTROY:
                Reply(in->unique, 0, NULL, 0);
                break;
            case FUSE_LOOKUP:
                Reply(in->unique, -ENOENT, NULL, 0);
                break;
            case FUSE_FORGET:
            case FUSE_BATCH_FORGET:
            case FUSE_INTERRUPT:
                // No answer is wanted; an interrupted listing stays unanswered.
                break;
            default:
                Reply(in->unique, -ENOSYS, NULL, 0);
                break;
        }
    }
    // Detached first, so nothing new finds the mount; closing the device
    // then ends the connection and fails what still waits on it.
    umount2(argv[1], MNT_DETACH);
    close(device);
    return 0;
}
