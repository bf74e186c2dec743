"""schema_diff end to end: change kinds and their JSON, ordering, failures, real documents."""

import json

import pytest

import tolvane._core as core
from _corpus import corpus_cases, openapi_pairs, require_corpus
METHODS = ("get", "post", "put", "patch", "delete", "head", "options")


def doc(paths, title=None, version=None):
    info = {}
    if title is not None:
        info["title"] = title
    if version is not None:
        info["version"] = version
    return json.dumps({"info": info, "paths": paths})


def body(properties):
    return {"content": {"application/json": {"schema": {"type": "object", "properties": properties}}}}


def diff(old, new):
    return json.loads(core.schema_diff(old, new))


def one_operation(operation):
    return doc({"/pets": {"get": operation}})


def param(name, type_=None, required=None, where="query"):
    p = {"name": name, "in": where}
    if type_ is not None:
        p["schema"] = {"type": type_}
    if required is not None:
        p["required"] = required
    return p


def change(field_path, kind, severity, description):
    return {"field_path": field_path, "kind": kind, "severity": severity, "description": description}


# (label, old operation of GET /pets, new operation of GET /pets, expected changes)
KIND_CASES = [
    ("required parameter added", {}, {"parameters": [param("limit", "integer", True)]},
     [change("parameters.limit", {"ParameterAdded": {"required": True}}, "Breaking",
             "Parameter 'limit' was added (required=true)")]),
    ("optional parameter added", {}, {"parameters": [param("limit", "integer")]},
     [change("parameters.limit", {"ParameterAdded": {"required": False}}, "Info",
             "Parameter 'limit' was added (required=false)")]),
    ("parameter removed", {"parameters": [param("limit")]}, {},
     [change("parameters.limit", "ParameterRemoved", "Breaking", "Parameter 'limit' was removed")]),
    ("parameter type changed", {"parameters": [param("id", "integer")]}, {"parameters": [param("id", "Integer")]},
     [change("parameters.id", {"ParameterTypeChanged": {"from": "integer", "to": "Integer"}}, "Breaking",
             "Parameter 'id' type changed from 'integer' to 'Integer'")]),
    ("parameter schema dropped", {"parameters": [param("id", "string")]}, {"parameters": [param("id")]},
     [change("parameters.id", {"ParameterTypeChanged": {"from": "string", "to": "any"}}, "Breaking",
             "Parameter 'id' type changed from 'string' to 'any'")]),
    ("parameter becomes optional", {"parameters": [param("q", required=True)]}, {"parameters": [param("q")]},
     [change("parameters.q", {"ParameterRequiredChanged": {"was": True, "now": False}}, "Info",
             "Parameter 'q' required changed from true to false")]),
    ("parameter becomes required", {"parameters": [param("q")]}, {"parameters": [param("q", required=True)]},
     [change("parameters.q", {"ParameterRequiredChanged": {"was": False, "now": True}}, "Breaking",
             "Parameter 'q' required changed from false to true")]),
    ("type and required both change, type first",
     {"parameters": [param("q", "string")]}, {"parameters": [param("q", "integer", True)]},
     [change("parameters.q", {"ParameterTypeChanged": {"from": "string", "to": "integer"}}, "Breaking",
             "Parameter 'q' type changed from 'string' to 'integer'"),
      change("parameters.q", {"ParameterRequiredChanged": {"was": False, "now": True}}, "Breaking",
             "Parameter 'q' required changed from false to true")]),
    ("parameter moves from query to header", {"parameters": [param("q", "string")]},
     {"parameters": [param("q", "string", where="header")]}, []),
    ("response field added", {"responses": {"200": body({})}},
     {"responses": {"200": body({"name": {"type": "string"}})}},
     [change("response.name", "ResponseFieldAdded", "Info", "Response field 'name' was added")]),
    ("response field removed", {"responses": {"200": body({"owner": {"type": "object",
                                                                      "properties": {"id": {"type": "integer"}}}})}},
     {"responses": {"200": body({"owner": {"type": "object"}})}},
     [change("response.owner.id", "ResponseFieldRemoved", "Warning", "Response field 'owner.id' was removed")]),
    ("response field type changed", {"responses": {"200": body({"id": {"type": "integer"}})}},
     {"responses": {"200": body({"id": {"type": "string"}})}},
     [change("response.id", {"ResponseFieldTypeChanged": {"from": "integer", "to": "string"}}, "Breaking",
             "Response field 'id' type changed from 'integer' to 'string'")]),
    ("field moves to another status", {"responses": {"200": body({"id": {"type": "integer"}}), "201": {}}},
     {"responses": {"200": {}, "201": body({"id": {"type": "integer"}})}}, []),
    ("response status added", {"responses": {"200": {}}}, {"responses": {"200": {}, "201": {}}},
     [change("responses.201", {"ResponseStatusAdded": {"status": "201"}}, "Info",
             "Response status '201' was added")]),
    ("response status removed", {"responses": {"200": {}, "default": {}}}, {"responses": {"200": {}}},
     [change("responses.default", {"ResponseStatusRemoved": {"status": "default"}}, "Warning",
             "Response status 'default' was removed")]),
    ("shared field typed by the later status",
     {"responses": {"200": body({"message": {"type": "string"}}), "500": body({"message": {"type": "object"}})}},
     {"responses": {"200": body({"message": {"type": "object"}}), "500": body({"message": {"type": "string"}})}},
     [change("response.message", {"ResponseFieldTypeChanged": {"from": "object", "to": "string"}}, "Breaking",
             "Response field 'message' type changed from 'object' to 'string'")]),
    ("values go in as stored", {"parameters": [param("a'b \"c\"")]}, {},
     [change("parameters.a'b \"c\"", "ParameterRemoved", "Breaking", "Parameter 'a'b \"c\"' was removed")]),
]


@pytest.mark.parametrize("label,old,new,expected", KIND_CASES, ids=[c[0] for c in KIND_CASES])
def test_change_kinds(label, old, new, expected):
    result = diff(one_operation(old), one_operation(new))
    if not expected:
        assert result["endpoint_changes"] == []
        return
    assert result["endpoint_changes"] == [{"path": "/pets", "method": "get", "changes": expected}]
    for severity, key in (("Breaking", "breaking_count"), ("Warning", "warning_count"), ("Info", "info_count")):
        assert result[key] == sum(c["severity"] == severity for c in expected)


@pytest.mark.parametrize("old_paths,new_paths,expected,counts", [
    ({"/pets": {"get": {}}}, {},
     [("/pets", "get", change("", "EndpointRemoved", "Breaking", "GET /pets was removed"))], (1, 0, 0)),
    ({}, {"/pets/{id}": {"delete": None}},
     [("/pets/{id}", "delete", change("", "EndpointAdded", "Info", "DELETE /pets/{id} was added"))], (0, 0, 1)),
    ({"/pets/{id}": {"options": {}}}, {"/pets/{petId}": {"options": {}}},
     [("/pets/{id}", "options", change("", "EndpointRemoved", "Breaking", "OPTIONS /pets/{id} was removed")),
      ("/pets/{petId}", "options", change("", "EndpointAdded", "Info", "OPTIONS /pets/{petId} was added"))],
     (1, 0, 1)),
    ({"/pets": {"head": {}}}, {"/pets/": {"head": {}}},
     [("/pets", "head", change("", "EndpointRemoved", "Breaking", "HEAD /pets was removed")),
      ("/pets/", "head", change("", "EndpointAdded", "Info", "HEAD /pets/ was added"))],
     (1, 0, 1)),
    ({"/pets": {"patch": {"parameters": [param("q", "string", True)], "responses": {"200": body({"id": {}})}}}},
     {"/pets": {"post": {"parameters": [param("q")], "responses": {"201": {}}}}},
     [("/pets", "patch", change("", "EndpointRemoved", "Breaking", "PATCH /pets was removed")),
      ("/pets", "post", change("", "EndpointAdded", "Info", "POST /pets was added"))],
     (1, 0, 1)),
], ids=["removed", "added", "renamed segment", "trailing slash", "contents of a lone operation not listed"])
def test_endpoint_kinds(old_paths, new_paths, expected, counts):
    result = diff(doc(old_paths), doc(new_paths))
    assert result["endpoint_changes"] == [{"path": p, "method": m, "changes": [c]} for p, m, c in expected]
    assert (result["breaking_count"], result["warning_count"], result["info_count"]) == counts
    assert result["old_spec"]["endpoint_count"] == sum(len(item) for item in old_paths.values())
    assert result["new_spec"]["endpoint_count"] == sum(len(item) for item in new_paths.values())


def test_full_text():
    old = doc({"/pets": {"get": {"parameters": [param("limit", "integer")],
                                 "responses": {"200": body({"id": {"type": "integer"}})}}}},
              title="Pet\tStore", version="1.0.0")
    new = doc({"/pets": {"get": {"parameters": [param("limit", "integer", True)],
                                 "responses": {"200": body({}), "201": {}}}},
               "/caf\u00e9": {"post": {}}},
              title="Pet\tStore", version="2.0.0")
    expected = """{
  "old_spec": {
    "title": "Pet\\tStore",
    "version": "1.0.0",
    "endpoint_count": 1
  },
  "new_spec": {
    "title": "Pet\\tStore",
    "version": "2.0.0",
    "endpoint_count": 2
  },
  "endpoint_changes": [
    {
      "path": "/caf\u00e9",
      "method": "post",
      "changes": [
        {
          "field_path": "",
          "kind": "EndpointAdded",
          "severity": "Info",
          "description": "POST /caf\u00e9 was added"
        }
      ]
    },
    {
      "path": "/pets",
      "method": "get",
      "changes": [
        {
          "field_path": "parameters.limit",
          "kind": {
            "ParameterRequiredChanged": {
              "was": false,
              "now": true
            }
          },
          "severity": "Breaking",
          "description": "Parameter 'limit' required changed from false to true"
        },
        {
          "field_path": "response.id",
          "kind": "ResponseFieldRemoved",
          "severity": "Warning",
          "description": "Response field 'id' was removed"
        },
        {
          "field_path": "responses.201",
          "kind": {
            "ResponseStatusAdded": {
              "status": "201"
            }
          },
          "severity": "Info",
          "description": "Response status '201' was added"
        }
      ]
    }
  ],
  "breaking_count": 1,
  "warning_count": 1,
  "info_count": 2
}"""
    assert core.schema_diff(old, new) == expected


def test_no_changes_text():
    text = core.schema_diff("{}", "{}")
    assert text == """{
  "old_spec": {
    "title": "unknown",
    "version": "0.0.0",
    "endpoint_count": 0
  },
  "new_spec": {
    "title": "unknown",
    "version": "0.0.0",
    "endpoint_count": 0
  },
  "endpoint_changes": [],
  "breaking_count": 0,
  "warning_count": 0,
  "info_count": 0
}"""


def test_identical_documents_have_equal_summaries():
    text = doc({"/a": {m: {"parameters": [param("x", "string")]} for m in METHODS}}, title="T", version="3")
    result = diff(text, text)
    assert result["endpoint_changes"] == []
    assert result["old_spec"] == result["new_spec"] == {"title": "T", "version": "3", "endpoint_count": 7}


def test_endpoints_sorted_by_path_then_method():
    paths = {"/pets/{id}": {"get": {}}, "/pets": {m: {} for m in METHODS}, "/pets/b": {"get": {}},
             "/Pets": {"get": {}}, "/pets/": {"put": {}}}
    result = diff("{}", doc(paths))
    order = [(e["path"], e["method"]) for e in result["endpoint_changes"]]
    assert order == [("/Pets", "get")] + [("/pets", m) for m in
                                          ("delete", "get", "head", "options", "patch", "post", "put")] + [
        ("/pets/", "put"), ("/pets/b", "get"), ("/pets/{id}", "get")]
    assert result["info_count"] == len(order)


def test_keyword_arguments():
    assert core.schema_diff(new_json="{}", old_json=doc({"/a": {"get": {}}})) == core.schema_diff(
        doc({"/a": {"get": {}}}), "{}")


@pytest.mark.parametrize("old,new,message", [
    ("", "{}", "JSON parse error: EOF while parsing a value at line 1 column 0"),
    ("{}", "", "JSON parse error: EOF while parsing a value at line 1 column 0"),
    ("{\"a\":1,}", "[", "JSON parse error: trailing comma at line 1 column 8"),
    ("{}", "{\n  \"paths\": {} x", "JSON parse error: expected `,` or `}` at line 2 column 15"),
    ("[1] [2]", "{}", "JSON parse error: trailing characters at line 1 column 5"),
], ids=["old empty", "new empty", "both broken names the old", "new broken", "two values"])
def test_parse_failures(old, new, message):
    with pytest.raises(ValueError) as err:
        core.schema_diff(old, new)
    assert str(err.value) == message


def operations_of(document):
    """(path, method) pairs of a document, computed here independently of the reader."""
    paths = document.get("paths") if isinstance(document, dict) else None
    if not isinstance(paths, dict):
        return set()
    return {(p, m) for p, item in paths.items() if isinstance(item, dict) for m in METHODS if m in item}


@pytest.mark.parametrize("pair", corpus_cases(openapi_pairs()))
def test_real_pair_invariants(pair):
    require_corpus(pair, "the OpenAPI document pairs")
    old_path, new_path = sorted(pair.glob("*.json"))
    old_text = old_path.read_text(encoding="utf-8")
    new_text = new_path.read_text(encoding="utf-8")
    text = core.schema_diff(old_text, new_text)
    result = json.loads(text)
    assert list(result) == ["old_spec", "new_spec", "endpoint_changes", "breaking_count", "warning_count",
                            "info_count"]

    old_doc, new_doc = json.loads(old_text), json.loads(new_text)
    for summary, document in ((result["old_spec"], old_doc), (result["new_spec"], new_doc)):
        info = document.get("info", {})
        assert summary == {"title": info.get("title", "unknown"), "version": info.get("version", "0.0.0"),
                           "endpoint_count": len(operations_of(document))}

    entries = result["endpoint_changes"]
    keys = [(e["path"].encode(), e["method"].encode()) for e in entries]
    assert keys == sorted(keys) and len(set(keys)) == len(keys)

    changes = [c for e in entries for c in e["changes"]]
    assert all(e["changes"] for e in entries)
    assert all(c["description"] for c in changes)
    for severity, key in (("Breaking", "breaking_count"), ("Warning", "warning_count"), ("Info", "info_count")):
        assert result[key] == sum(c["severity"] == severity for c in changes)

    def endpoints_with(kind):
        return {(e["path"], e["method"]) for e in entries for c in e["changes"] if c["kind"] == kind}

    old_ops, new_ops = operations_of(old_doc), operations_of(new_doc)
    assert endpoints_with("EndpointRemoved") == old_ops - new_ops
    assert endpoints_with("EndpointAdded") == new_ops - old_ops
    prefixes = {"Parameter": "parameters.", "ResponseField": "response.", "ResponseStatus": "responses."}
    for c in changes:
        name = c["kind"] if isinstance(c["kind"], str) else next(iter(c["kind"]))
        prefix = next((v for k, v in prefixes.items() if name.startswith(k)), "")
        assert c["field_path"].startswith(prefix) and (prefix or c["field_path"] == "")

    assert core.schema_diff(old_text, new_text) == text
