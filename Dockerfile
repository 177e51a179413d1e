# quorvale serve in a container, from Debian 12 packages only: a build stage
# that compiles and installs the program as `make install` does, and a run
# stage with the libraries the program links, the tz database and an
# unprivileged user. A recipe, not built on the development machines (they
# have no container engine):
#   docker build -t quorvale .
#   docker run --rm -p 127.0.0.1:8080:8080 quorvale
FROM debian:12 AS build
RUN apt-get update \
    && apt-get install -y --no-install-recommends cmake g++ make \
    && rm -rf /var/lib/apt/lists/*
WORKDIR /src
# The build's packages first, so that a change of the sources keeps this layer.
COPY tools/setup.sh tools/packages.txt tools/
RUN tools/setup.sh && rm -rf /var/lib/apt/lists/*
COPY . .
RUN rm -rf build build-* \
    && cmake -S . -B /build -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    && cmake --build /build -j "$(nproc)" --target quorvale quorvale_window_module \
    && cmake --install /build --prefix /opt/quorvale --strip

FROM debian:12-slim
# What `ldd quorvale` names, the zones it reads (tzdata) and the optional
# long zone names (libicu72, opened only when shown).
RUN apt-get update \
    && apt-get install -y --no-install-recommends \
        liberfa1 libfmt9 libhttp-parser2.9 libpng16-16 libtinfo6 zlib1g tzdata libicu72 \
    && rm -rf /var/lib/apt/lists/* \
    && useradd --system --uid 10001 --home-dir /nonexistent --shell /usr/sbin/nologin quorvale
COPY --from=build /opt/quorvale /opt/quorvale
USER 10001:10001
EXPOSE 8080
# On every address inside the container, which its own network namespace
# keeps apart; the cluster or `docker run -p` says who may reach it.
ENTRYPOINT ["/opt/quorvale/bin/quorvale", "serve"]
CMD ["--listen", "0.0.0.0:8080", "--drain-seconds", "10"]
