// module tween
