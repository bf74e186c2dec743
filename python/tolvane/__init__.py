"""tolvane: keeps an application in step with the upstream HTTP APIs it consumes."""

from tolvane import _core

__all__ = ["_core"]
