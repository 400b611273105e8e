#!/usr/bin/env python3
"""Far values and template fan-out through the real program.

Each run copies the content folder, changes it in one way (a path anchor, an object's placement,
a number field or a template override set to a value far out; a chain of templates that
instance each other several times; a path's spacing), then runs `spellpath --check-content` on
it and a short headless run of the changed scene. A run fails when the program dies of a signal,
exits with a code other than 0, 1 or 2, prints a sanitizer report, or lets exception text into
its errors. Build with -DSPELLPATH_SANITIZE=ON to catch memory and undefined-behaviour faults.

  tests/fuzz/far_content.py --binary build-asan/app/spellpath --runs 200 [--seed 1] [--content content]
"""
import argparse
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile

FAR = [-2147483648, 2147483647, 4294967296, 1e6, 100001, -1e9, 1e19, 1e30, -1e30, 3.4e38, -3.4e38,
       1e-45, 0]
LEAKS = ["vector::", "std::", "json.exception", "bad_alloc", "what()"]
SANITIZER = ["AddressSanitizer", "LeakSanitizer", "runtime error:", "UndefinedBehaviorSanitizer"]


def objects_of(scene):
    """Every object of a scene file, depth first."""
    out = []
    stack = list(scene.get("objects", []))
    while stack:
        o = stack.pop()
        if isinstance(o, dict):
            out.append(o)
            stack.extend(o.get("children", []) or [])
    return out


def far():
    return random.choice(FAR)


def mutate_anchor(scene):
    for o in objects_of(scene):
        for c in o.get("components", []) or []:
            if c.get("type") == "LevelPath" and c.get("anchors"):
                a = random.choice(c["anchors"])
                a[random.randrange(3)] = far()
                return "an anchor of %s" % o.get("name")
    return None


def mutate_placement(scene):
    o = random.choice(objects_of(scene))
    key = random.choice(["position", "scale"])
    v = list(o.get(key, [0, 0, 0] if key == "position" else [1, 1, 1]))
    v[random.randrange(3)] = far()
    o[key] = v
    return "%s of %s" % (key, o.get("name", o.get("template")))


def mutate_number(scene):
    fields = []
    for o in objects_of(scene):
        for c in o.get("components", []) or []:
            for k, v in c.items():
                if isinstance(v, (int, float)) and not isinstance(v, bool):
                    fields.append((c, k))
                elif isinstance(v, list) and v and all(isinstance(x, (int, float)) for x in v):
                    fields.append((c, k))
        for comp in (o.get("overrides") or {}).values():
            for k, v in comp.items():
                if isinstance(v, (int, float)) and not isinstance(v, bool):
                    fields.append((comp, k))
    if not fields:
        return None
    c, k = random.choice(fields)
    if isinstance(c[k], list):
        c[k][random.randrange(len(c[k]))] = far()
    else:
        c[k] = far()
    return "field %s" % k


def mutate_override(scene):
    instances = [o for o in objects_of(scene) if "template" in o]
    if not instances:
        return None
    o = random.choice(instances)
    comp = random.choice(["BoxCollider", "SphereCollider", "LevelPath", "EnemyController"])
    field = random.choice(["size", "center", "radius", "anchors", "spacing"])
    value = far() if field in ("radius", "spacing") else [far(), far(), far()]
    if field == "anchors":
        value = [[0, 0, 0], [far(), 0, far()]]
    o.setdefault("overrides", {})[comp] = {field: value}
    return "override %s.%s" % (comp, field)


def mutate_spacing(scene):
    for o in objects_of(scene):
        for c in o.get("components", []) or []:
            if c.get("type") == "LevelPath":
                c["spacing"] = random.choice([0.001, 0.0011, 1e-7, 1e38, 3.4e38, 5000])
                return "spacing %s" % c["spacing"]
    return None


def add_fan_out(scene, folder):
    depth = random.randint(2, 26)
    width = random.randint(2, 4)
    broken = random.random() < 0.3
    os.makedirs(os.path.join(folder, "fan"), exist_ok=True)
    for i in range(depth):
        path = os.path.join(folder, "fan", "t%d.json" % i)
        if i + 1 == depth:
            leaf = {"name": "Leaf"}
            if broken:
                leaf["components"] = [{"type": "BoxCollider", "size": "big"}]
            text = leaf
        else:
            text = {"name": "T", "children": [{"template": "fan/t%d.json" % (i + 1), "name": "C%d" % k}
                                              for k in range(width)]}
        with open(path, "w") as f:
            json.dump(text, f)
    scene.setdefault("objects", []).append({"template": "fan/t0.json", "name": "Fan"})
    return "fan-out %d deep, %d wide%s" % (depth, width, ", broken leaf" if broken else "")


def run(cmd, timeout):
    try:
        p = subprocess.run(cmd, capture_output=True, text=True, timeout=timeout,
                           env=dict(os.environ, ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"))
        return p.returncode, p.stdout + p.stderr
    except subprocess.TimeoutExpired as e:
        out = (e.stdout or b"") + (e.stderr or b"")
        return "timeout", out.decode(errors="replace") if isinstance(out, bytes) else out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--binary", required=True)
    ap.add_argument("--content", default=os.path.join(os.path.dirname(__file__), "..", "..", "content"))
    ap.add_argument("--runs", type=int, default=100)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--frames", type=int, default=240)
    ap.add_argument("--timeout", type=int, default=300)
    args = ap.parse_args()
    random.seed(args.seed)
    with open(os.path.join(args.content, "build.json")) as f:
        scenes = json.load(f)["scenes"]
    mutations = [mutate_anchor, mutate_placement, mutate_number, mutate_override, mutate_spacing, add_fan_out]
    failures, checked_errors, checked_clean, programs = [], 0, 0, 0
    work = tempfile.mkdtemp(prefix="far-content-")
    try:
        for i in range(args.runs):
            folder = os.path.join(work, "content")
            shutil.rmtree(folder, ignore_errors=True)
            shutil.copytree(args.content, folder)
            scene_path = random.choice(scenes[1:] if random.random() < 0.8 else scenes)
            with open(os.path.join(folder, scene_path)) as f:
                scene = json.load(f)
            m = random.choice(mutations)
            what = m(scene, folder) if m is add_fan_out else m(scene)
            if what is None:
                what = mutate_placement(scene)
            with open(os.path.join(folder, scene_path), "w") as f:
                json.dump(scene, f)
            label = "run %d: %s: %s" % (i, scene_path, what)
            data = os.path.join(work, "data")
            shutil.rmtree(data, ignore_errors=True)
            cmds = [("check", [args.binary, "--check-content", "--content", folder]),
                    ("run", [args.binary, "--headless", "--frames", str(args.frames), "--content", folder,
                             "--data-dir", data, "--scene", os.path.join(folder, scene_path)]
                     if scene_path != scenes[1] else
                     [args.binary, "--headless", "--autoplay", "--frames", str(args.frames), "--content",
                      folder, "--data-dir", data])]
            for name, cmd in cmds:
                programs += 1
                rc, out = run(cmd, args.timeout)
                bad = []
                if rc == "timeout" or rc not in (0, 1, 2):
                    bad.append("exit %s" % rc)
                bad += [s for s in SANITIZER if s in out]
                if name == "check":
                    errors = [l for l in out.splitlines() if ": " in l and not l.startswith(("level ", "  zone"))]
                    bad += ["leak %r" % s for s in LEAKS if any(s in l for l in errors)]
                    if rc == 1:
                        checked_errors += 1
                    elif rc == 0:
                        checked_clean += 1
                if bad:
                    failures.append("%s: %s: %s\n%s" % (label, name, ", ".join(bad), out[-2000:]))
                    print("FAIL", label, name, bad, flush=True)
            print(label, "ok" if not failures or not failures[-1].startswith(label) else "FAILED", flush=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("%d runs, %d programs: check found errors %d times, passed %d times; %d failures"
          % (args.runs, programs, checked_errors, checked_clean, len(failures)))
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
