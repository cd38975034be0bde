"""Builders for UI scene and prefab JSON shared by the UI generators (tools/ui_demo,
tools/ui_settings): objects with ids, rect transforms, text, images, localized labels, designer
event entries, and a compact JSON writer that keeps short values on one line."""
import json

_next_id = [100]


def new_id():
    _next_id[0] += 1
    return _next_id[0]


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min),
            "anchorMax": list(anchor_max if anchor_max is not None else anchor_min),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def obj(name, components, children=(), oid=None, active=True, tag=None):
    o = {"id": oid if oid is not None else new_id(), "name": name, "components": list(components)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    if tag:
        o["tag"] = tag
    return o


TEXT_COLOR = (0.92, 0.93, 0.95, 1)


def text(value="", size=22, align="MiddleLeft", color=TEXT_COLOR, style="Normal", raycast=False):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": list(color),
            "fontStyle": style, "raycastTarget": raycast}


def localized(key):
    return {"type": "LocalizedText", "key": key}


def image(color=(1, 1, 1, 1), raycast=True, sprite=None):
    i = {"type": "Image", "color": list(color), "raycastTarget": raycast}
    if sprite:
        i["sprite"] = sprite
    return i


def label(name, key, r, size=22, align="MiddleLeft", style="Normal", color=TEXT_COLOR, oid=None):
    return obj(name, [r, text(size=size, align=align, style=style, color=color), localized(key)], oid=oid)


def call(target, component, operation, argument=None):
    e = {"target": target, "component": component, "operation": operation}
    if argument is not None:
        e["argument"] = argument
    return e


def dump(value, indent=0, width=110):
    """JSON with every value that fits in `width` columns on one line."""
    flat = json.dumps(value, ensure_ascii=False)
    if len(flat) + indent <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = [pad + json.dumps(k, ensure_ascii=False) + ": " + dump(v, indent + 2, width)
                 for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dump(v, indent + 2, width) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
